#pragma once

#include <QString>
#include <QTemporaryDir>

// Points HOME and every XDG folder into one temporary folder for as long as
// it lives, so a test or tool can never reach the real user's files. The
// runtime folder is the user's alone, as the desktop makes it.
class TemporaryHome
{
public:
    TemporaryHome();

    bool isValid() const { return m_home.isValid(); }
    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};
