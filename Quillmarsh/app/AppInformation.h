#pragma once

#include "selfupdate/AppInfo.h"

// The application's information as the build set it (cmake/AppInformation.cmake).
namespace AppInformation {

AppInfo current();

} // namespace AppInformation
