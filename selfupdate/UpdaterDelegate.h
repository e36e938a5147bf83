#pragma once

// What an embedding application may want to hear from its updater.
class UpdaterDelegate
{
public:
    virtual ~UpdaterDelegate() = default;
    // The new version is in place and the program is about to restart.
    virtual void updaterWillRelaunch() {}
};
