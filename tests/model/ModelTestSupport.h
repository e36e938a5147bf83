/*
 * Lets tests drive an AppModel without real panels, real waiting or the user's folders. ModelRig
 * fills an AppEnvironment with a temporary folder, its own settings file, a FakeClock and a
 * FakeUi, and makes the model from it. A test sets the answers in FakeUi before it acts, moves
 * time with FakeClock::advance, and reads the kept questions afterwards. Making a model again on
 * the same rig finds the same files and settings, as a restart would.
 */
#pragma once

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/ModelTimer.h"
#include "Quillmarsh/model/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

// Timers that run on a clock the test advances by hand.
class FakeClock
{
public:
    // Fires once for each start. It enters itself in the clock's list when made and leaves it when
    // destroyed, so the clock must outlive its timers.
    class Timer final : public ModelTimer
    {
    public:
        Timer(FakeClock* clock, std::chrono::milliseconds interval, std::function<void()> timeout)
            : m_clock(clock), m_interval(interval), m_timeout(std::move(timeout))
        {
            m_clock->m_timers.push_back(this);
        }
        ~Timer() override { std::erase(m_clock->m_timers, this); }
        // Starting a running timer puts it off: with an interval of 500 ms, started at 0 and again
        // at 300, it is due at 800.
        void start() override { m_due = m_clock->m_now + m_interval; }
        void stop() override { m_due.reset(); }
        bool isActive() const override { return m_due.has_value(); }

    private:
        friend class FakeClock;
        FakeClock* m_clock;
        std::chrono::milliseconds m_interval;
        std::function<void()> m_timeout;
        std::optional<std::chrono::milliseconds> m_due;
    };

    TimerFactory factory()
    {
        // The factory keeps a pointer to this clock, which must therefore stay where it is.
        return [this](std::chrono::milliseconds interval, std::function<void()> timeout) -> std::unique_ptr<ModelTimer> {
            return std::make_unique<Timer>(this, interval, std::move(timeout));
        };
    }

    // Fires every timer that falls due, in order, at its own moment.
    void advance(std::chrono::milliseconds step)
    {
        const auto target = m_now + step;
        for (;;) {
            // Searched afresh each round, because a timeout may start, stop, make or destroy
            // timers. Of two due at the same moment, the one made first goes first.
            Timer* next = nullptr;
            for (Timer* t : m_timers)
                if (t->m_due && *t->m_due <= target && (!next || *t->m_due < *next->m_due))
                    next = t;
            if (!next)
                break;
            // The time is set before the call, so a timer started in the callback counts from that
            // moment. One of 300 ms that restarts itself fires at 300, 600 and 900 within a step
            // of 1000.
            m_now = *next->m_due;
            // Cleared before the call, or a restart made inside the callback would be lost. The
            // timer is not used after the call, as the callback may destroy it.
            next->m_due.reset();
            next->m_timeout();
        }
        m_now = target;
    }

private:
    std::chrono::milliseconds m_now{0};
    std::vector<Timer*> m_timers;
};

// Panels and alerts answered from fields the test sets; every question is kept.
class FakeUi final : public UiServices
{
public:
    struct Question
    {
        QString title, message, action;
    };

    // Left empty, these three answer as a cancelled panel does.
    QList<QUrl> files;               // what chooseFiles answers
    std::optional<QUrl> folder;      // what both folder panels answer
    std::optional<QUrl> saveFile;    // what the save panel answers
    // The answer is no until a test says otherwise.
    bool confirms = false;

    QList<QString> panelMessages;
    QList<QList<ContentType>> fileTypes;
    QList<QString> proposedNames;
    QList<Question> questions;
    QList<QUrl> revealed;
    QList<QUrl> opened;

    QList<QUrl> chooseFiles(const QList<ContentType>& types, bool, const std::optional<QString>& message) override
    {
        fileTypes << types;
        // A call without a message still adds an entry, an empty one.
        panelMessages << message.value_or(QString());
        return files;
    }
    std::optional<QUrl> chooseFolder(const QString& message, const QString&) override
    {
        panelMessages << message;
        return folder;
    }
    std::optional<QUrl> chooseSaveFolder(const QString& message) override
    {
        panelMessages << message;
        return folder;
    }
    std::optional<QUrl> chooseSaveFile(const QString& proposedName, ContentType) override
    {
        proposedNames << proposedName;
        return saveFile;
    }
    bool confirm(const QString& title, const QString& message, const QString& action) override
    {
        questions << Question{title, message, action};
        return confirms;
    }
    void printPDF(const QByteArray&, const QString&, const std::function<void(const QString&)>&) override {}
    void reveal(const QUrl& location) override { revealed << location; }
    void openFolder(const QUrl& folder) override { opened << folder; }
};

// A model over its own temporary data folder, preferences and clock.
struct ModelRig
{
    // Declared first because the paths below are built from it. The model comes after the undo
    // stack, the panels, the clock and the settings, so it is destroyed before them.
    QTemporaryDir root;
    QSettings settings{root.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    FakeClock clock;
    FakeUi ui;
    QUndoStack undo;
    std::unique_ptr<AppModel> model;
    std::optional<Instant> fixedNow; // none: the system clock

    QString dataRootPath = root.filePath(QStringLiteral("data")); // set before make() to move it

    QString dataRoot() const { return dataRootPath; }
    QString libraryPath() const { return dataRoot() + QStringLiteral("/Quillmarsh/library.json"); }
    QString photosPath() const { return dataRoot() + QStringLiteral("/Quillmarsh/Photos"); }
    QString backupsPath() const { return dataRoot() + QStringLiteral("/Quillmarsh/Backups"); }
    bool libraryWritten() const { return QFileInfo::exists(libraryPath()); }

    AppEnvironment environment(bool withFile = true)
    {
        AppEnvironment e;
        // Without a data root the model has no library file to work on.
        if (withFile)
            e.dataRoot = dataRoot();
        e.tempRoot = root.filePath(QStringLiteral("tmp"));
        e.settings = &settings;
        e.timers = clock.factory();
        e.ui = &ui;
        e.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        // Read at each call, so a test can set fixedNow after the model is made.
        e.clock = [this] { return fixedNow.value_or(Instant::now()); };
        return e;
    }

    AppModel& make(bool withFile = true)
    {
        // A second call builds the new model first and then destroys the old one, which ends
        // references taken from an earlier make().
        model = std::make_unique<AppModel>(environment(withFile));
        model->setUndoStack(&undo);
        return *model;
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};
