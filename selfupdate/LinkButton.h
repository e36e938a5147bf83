#pragma once

#include <QString>

class QPushButton;

// A push button drawn as a link: flat, in the link colour, with the
// pointing hand; never the default button.
QPushButton* makeLinkButton(const QString& title);
