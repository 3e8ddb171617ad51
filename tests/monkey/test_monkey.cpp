// Random use of every window the program registers: keys, clicks, spin
// clicks, list choices, menu actions and window moves from a seed it prints,
// with every message box and dialog answered at random. It fails on a crash, on
// an event that takes longer than two seconds, on "inf" or "nan" in a label or
// number field, and when the settings file or a saved design does not read back.
//
//   LACETROVE_MONKEY_SEED=<n>     repeat a run
//   LACETROVE_MONKEY_SECONDS=<n>  how long to run (default 20)

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "desktop/form.h"
#include "desktop/help_viewer.h"
#include "desktop/window_owner.h"
#include "document/default_design.h"
#include "document/design_file.h"
#include "document/ini_file.h"
#include "platform/recording_platform.h"
#include "register_windows.h"
#include "widgets/numeric_field.h"
#include "widgets/spin_button.h"
#include "widgets/value_drag.h"

namespace {

using Rng = std::mt19937_64;

// Draws evenly from 0 to n − 1, e.g. pick(rng, 4) gives 0, 1, 2 or 3. An n of zero or less gives
// 0, so callers check for empty lists before indexing.
int pick(Rng& rng, int n) {
    return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng);
}
// True with probability p, drawn from the same generator so every choice follows the seed.
bool chance(Rng& rng, double p) {
    return std::bernoulli_distribution(p)(rng);
}

// Answers every question at random; file dialogs answer with files inside the
// run's folder. Help is shown in the real help window.
class MonkeyPlatform : public RecordingPlatform {
  public:
    // The generator is held by reference, so the platform's answers and the monkey's actions share
    // one seeded stream and a seed repeats the whole run.
    MonkeyPlatform(Rng& rng, QString designs) : rng_(rng), designs_(std::move(designs)) {}

    // The answers for each button set are listed once; at() throws for a set not in the table.
    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override {
        static const std::map<MsgButtons, std::vector<MsgResult>> answers{
            {MsgButtons::Ok, {MsgResult::Ok}},
            {MsgButtons::OkCancel, {MsgResult::Ok, MsgResult::Cancel}},
            {MsgButtons::YesNo, {MsgResult::Yes, MsgResult::No}},
            {MsgButtons::YesNoCancel, {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}}};
        const auto& choices = answers.at(buttons);
        // The random answer is pushed onto messageAnswers before the recording base runs, and the
        // base's result is what the program gets back.
        messageAnswers.push_back(choices[pick(rng_, int(choices.size()))]);
        ++messagesAnswered;
        return RecordingPlatform::message(text, icon, buttons, title);
    }

    // One in five dialogs is cancelled; an empty folder or a one-in-ten draw gives missing.spk, a
    // name no save writes, so load failures are exercised too.
    std::optional<QString> openFileName(const QString&, const QString&, const QString&, const QString&,
                                        const QString&) override {
        ++fileDialogs;
        if (chance(rng_, 0.2)) return std::nullopt;
        const QStringList files = QDir(designs_).entryList(QDir::Files);
        if (files.isEmpty() || chance(rng_, 0.1)) return designs_ + QStringLiteral("/missing.spk");
        // Any file in the folder can be offered, including broken.spk, saved sheets and tension
        // logs, so Load also meets files that are not designs.
        return designs_ + QLatin1Char('/') + files[pick(rng_, int(files.size()))];
    }

    // The default suffix chooses the kind of file: three sheet names, three log names, six design
    // names, so later saves overwrite earlier ones.
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&, const QString&,
                                        const QString& defaultSuffix) override {
        ++fileDialogs;
        if (chance(rng_, 0.2)) return std::nullopt;
        // Build sheets and tension logs go beside the designs, under names no design takes.
        if (defaultSuffix == QLatin1String("pdf"))
            return designs_ + QStringLiteral("/sheet%1.pdf").arg(pick(rng_, 3));
        if (defaultSuffix == QLatin1String("csv"))
            return designs_ + QStringLiteral("/tensions%1.csv").arg(pick(rng_, 3));
        const QString path = designs_ + QStringLiteral("/design%1.spk").arg(pick(rng_, 6));
        // Every design path handed out is recorded, whether or not the program writes it; the test
        // later reads back only the ones that exist.
        savedTo.insert(path);
        return path;
    }

    // Names typed: a few, so that some clash; at times one typed empty or cancelled.
    std::optional<QString> askText(const QString& prompt, const QString& initial) override {
        RecordingPlatform::askText(prompt, initial);
        if (chance(rng_, 0.2)) return std::nullopt;
        static const char* const names[] = {"", "Rim A", "hub b", "Spokes, 2.0 mm", "\"quoted\" name"};
        return QString::fromLatin1(names[pick(rng_, int(std::size(names)))]);
    }

    // Three in ten are cancelled; otherwise any 24-bit colour from 0 to 0xFFFFFF.
    std::optional<std::uint32_t> chooseColour(std::uint32_t) override {
        if (chance(rng_, 0.3)) return std::nullopt;
        return std::uint32_t(pick(rng_, 0x1000000));
    }

    // A real viewer is made only when none is alive; it deletes itself when closed, and the
    // QPointer then becomes null, so the next call makes a new one.
    void showHelp(const QString& helpFile, const QString& topic) override {
        RecordingPlatform::showHelp(helpFile, topic);
        if (!help) {
            auto* viewer = new HelpViewer;
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            help = viewer;
        }
        QString error;
        // A page that fails to open goes through message, so it is answered and counted like any
        // other box.
        if (!help->open(helpFile, topic, &error)) {
            message(error, MsgIcon::None, MsgButtons::Ok, QString());
            return;
        }
        help->show();
        help->raise();
        ++helpShown;
    }
    void closeHelp() override {
        RecordingPlatform::closeHelp();
        if (help) help->close();
    }

    // Keeps the records from growing through a long run.
    void forget() {
        clear();
        messageAnswers.clear();
        helpCalls.clear();
        openedUrls.clear();
        started.clear();
    }

    // Read by the monkey to pick the viewer as a target and deleted by it at the end if still
    // alive.
    QPointer<HelpViewer> help;
    QSet<QString> savedTo;
    long messagesAnswered = 0;
    long fileDialogs = 0;
    long helpShown = 0;

  private:
    Rng& rng_;
    QString designs_;
};

// Ends the process when one event is handled for longer than the limit: a
// hang never hands control back, so it cannot be caught on the way out.
class Watchdog {
  public:
    // thread_ is declared last, so the limit, flags and text are set up before the thread starts
    // running run().
    explicit Watchdog(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { run(); }) {}
    // The thread notices stop_ within one 50 ms sleep, so joining waits at most about that long.
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    // The description is written before busy_ is set, so the watcher prints the event that is
    // actually running; snprintf cuts it at 511 characters.
    void begin(long number, const std::string& what, std::uint64_t seed) {
        std::snprintf(what_, sizeof what_, "event %ld (%s), seed %llu", number, what.c_str(),
                      static_cast<unsigned long long>(seed));
        started_ = now();
        busy_ = true;
    }
    void end() { busy_ = false; }

  private:
    static long long now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Checks every 50 ms, so an event is caught between 2000 and about 2050 ms after it began.
    // abort ends the process because a hung main thread can never report.
    void run() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (busy_ && now() - started_ > limit_.count()) {
                std::fprintf(stderr, "\nMonkey: %s took longer than %lld ms\n", what_,
                             static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    std::chrono::milliseconds limit_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> busy_{false};
    std::atomic<long long> started_{0};
    char what_[512] = {};
    std::thread thread_;
};

// "inf" or "nan" standing as a word of their own, as a failed number shows.
bool showsNonNumber(const QString& text) {
    // Letters on either side rule a match out: "1.#INF" matches since "#" is not a letter,
    // "banana" does not since "nan" has "a" before it.
    static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(inf|nan)(?![A-Za-z])"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

class Monkey {
  public:
    // rng_ and designs_ are declared before platform_, so they are built first and the platform's
    // reference and copy are valid.
    Monkey(std::uint64_t seed, QTemporaryDir& dir)
        : seed_(seed),
          rng_(seed),
          designs_(dir.filePath(QStringLiteral("designs"))),
          platform_(rng_, designs_) {
        QDir().mkpath(designs_);
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        // The program finds its help and pointers in the folder beside its own.
        QFile::link(QStringLiteral(LACETROVE_RESOURCES), dir.filePath(QStringLiteral("resources")));
        // A broken design among the files a Load can be answered with.
        QFile broken(designs_ + QStringLiteral("/broken.spk"));
        // The write happens only if the file opens; the bytes form a file that starts like a
        // design but does not read as one.
        if (broken.open(QIODevice::WriteOnly)) broken.write("Lacetrove 1.00\n\"half\n\x01\x02");
        // The trailing separator matters: file names are appended straight onto this folder.
        platform_.folder = bin + QLatin1Char('/');
        // The shipped design, so that the main window starts with a whole wheel.
        WriteDefaultDesignFile(platform_.folder + QStringLiteral("default.spk"));
        // The locale comes from the seeded generator, so one seed always runs in the same number
        // format.
        platform_.localeName = QString::fromLatin1(chance(rng_, 0.5) ? "en_GB.UTF-8" : "de_DE.UTF-8");
        owner_ = std::make_unique<WindowOwner>(platform_);
        RegisterProgramWindows(*owner_);
        names_ = owner_->registeredNames();
        // Every registered window is shown once at the start, so each gets events from the first
        // step.
        for (const QString& name : names_) reopen(name);
    }

    // Windows still loaded are unloaded while the owner exists; the help viewer belongs to no
    // window and is deleted directly.
    ~Monkey() {
        if (owner_)
            for (Form* f : owner_->loadedForms()) owner_->unload(f);
        if (platform_.help) delete platform_.help.data();
    }

    QString iniPath() const { return platform_.folder + QStringLiteral("lacetrov.ini"); }
    const QSet<QString>& savedDesigns() const { return platform_.savedTo; }
    QString separator() const { return owner_->globals().DecimalSeparator; }

    // Runs random events until the time is up. Events are sent from a timer,
    // so a window shown modally (with its own event loop) gets them too.
    void run(std::chrono::seconds seconds) {
        clock_.start();
        limitMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(seconds).count();
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { step(); });
        timer.start();
        // Closing the main window asks the application to quit, which ends every
        // running loop, and a loop started after that ends at once until the
        // application's own loop starts again; the run carries on until its time is up.
        while (!finished_) QApplication::exec();
        timer.stop();
    }

    // Deferred deletions run here so every window is gone before the test reads the files.
    void finish() {
        for (Form* f : owner_->loadedForms()) owner_->unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void report() const {
        std::printf(
            "Monkey: seed %llu, %ld events in %.1f s, %ld reopenings, %ld messages answered, "
            "%ld file dialogs, help shown %ld times, %zu design files saved to\n",
            static_cast<unsigned long long>(seed_), events_, clock_.elapsed() / 1000.0, reopenings_,
            platform_.messagesAnswered, platform_.fileDialogs, platform_.helpShown,
            size_t(platform_.savedTo.size()));
        for (const auto& [window, count] : perWindow_)
            std::printf("Monkey:   %-22s %ld events\n", window.toUtf8().constData(), count);
        std::fflush(stdout);
    }

    QStringList failures;

  private:
    void step() {
        // Showing a window in reopen can start a nested loop; the flag keeps ticks inside it from
        // starting another step.
        if (stepping_) return;  // not re-entered from a nested loop of our own making
        // The run stops early on the first failure. A modal window is hidden on one tick and the
        // loop is quit on a later one, so each nested loop ends in turn.
        if (clock_.elapsed() > limitMs_ || !failures.isEmpty()) {
            // A modal window still up is closed first so its loop ends.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->hide();
                return;
            }
            finished_ = true;
            QCoreApplication::exit();
            return;
        }
        // An open popup grabs input and would take every key and click meant for the target.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        // Windows are brought back only when nothing is modal, since a modal window blocks the
        // others.
        if (!modal) reopenSome();

        QWidget* target = modal ? modal : chooseWindow();
        if (!target) return;
        // The help viewer has no object name; every program window has one.
        const QString name =
            target->objectName().isEmpty() ? QStringLiteral("help viewer") : target->objectName();
        ++events_;
        ++perWindow_[name];
        if (events_ % 2000 == 0) platform_.forget();
        std::string what;
        // An action may delete the window, so it is checked afterwards only if it still exists.
        QPointer<QWidget> guard(target);
        // The watchdog is armed around the action alone, so only the event's own time counts
        // toward the limit.
        watchdog_.begin(events_, name.toStdString(), seed_);
        act(target, modal != nullptr, what);
        watchdog_.end();
        if (guard) check(guard, name, what);
    }

    // Windows the monkey closed come back now and then, as the user opens them again.
    void reopenSome() {
        for (const QString& name : names_) {
            Form* f = owner_->find(name);
            // Windows that are shown and not minimised are left alone; the rest come back with a
            // chance of one in twenty per step.
            if (f && f->isVisible() && !f->isMinimized()) continue;
            if (chance(rng_, 0.05)) reopen(name);
        }
    }

    void reopen(const QString& name) {
        // Showing a window may run a loop of its own; the flag keeps step out until it returns.
        stepping_ = true;
        ++reopenings_;
        if (name == QLatin1String("frm_spoke_len")) {
            // The main window is loaded, which shows it; if it is hidden or minimised afterwards
            // it is restored. Other windows open through showTool.
            Form* main = owner_->load(name);  // shows itself
            if (main && (!main->isVisible() || main->isMinimized())) main->showNormal();
        } else {
            owner_->showTool(name);
        }
        stepping_ = false;
    }

    QWidget* chooseWindow() {
        QList<QWidget*> windows;
        for (Form* f : owner_->loadedForms())
            if (f->isVisible()) windows.append(f);
        if (platform_.help && platform_.help->isVisible()) windows.append(platform_.help);
        if (windows.isEmpty()) return nullptr;
        return windows[pick(rng_, int(windows.size()))];
    }

    // isVisibleTo skips widgets on hidden pages; disabled widgets and Qt's own internal widgets
    // (named "qt_") are left out.
    template <typename T>
    QList<T*> visible(QWidget* window) {
        QList<T*> found;
        for (T* w : window->findChildren<T*>())
            if (w->isVisibleTo(window) && w->isEnabled() && !w->objectName().startsWith(QLatin1String("qt_")))
                found.append(w);
        return found;
    }

    void act(QWidget* window, bool modal, std::string& what) {
        // Seven times in ten an inactive window is activated first, so focus and shortcuts behave
        // as for a user; the rest of the time it gets events while inactive.
        if (!modal && QApplication::activeWindow() != window && chance(rng_, 0.7)) {
            window->activateWindow();
            window->raise();
            QCoreApplication::processEvents();
        }
        // Armed again at every step, since windows loaded since the last step bring new drag
        // sources.
        armDrags();
        // Of eleven outcomes, keys and clicks take three each, drag, spin, choose and menu one
        // each, and case 9 falls to moving or minimising.
        switch (pick(rng_, 11)) {
            case 10:
                return drag(window, what);
            case 0:
            case 1:
            case 2:
                return key(window, what);
            case 3:
            case 4:
            case 5:
                return click(window, what);
            case 6:
                return spin(window, what);
            case 7:
                return choose(window, what);
            case 8:
                return menu(window, what);
            default:
                return moveOrMinimise(window, modal, what);
        }
    }

    void key(QWidget* window, std::string& what) {
        QWidget* to = QApplication::focusWidget();
        // Three times in ten, or when focus is outside the window, a random line edit gets focus;
        // a window with none takes the key itself.
        if (!to || to->window() != window || chance(rng_, 0.3)) {
            QList<QWidget*> fields;
            for (QLineEdit* f : visible<QLineEdit>(window)) fields.append(f);
            to = fields.isEmpty() ? window : fields[pick(rng_, int(fields.size()))];
            to->setFocus(Qt::MouseFocusReason);
        }
        static const Qt::Key plain[] = {Qt::Key_Return,  Qt::Key_Enter,     Qt::Key_Escape,   Qt::Key_Up,
                                        Qt::Key_Down,    Qt::Key_Left,      Qt::Key_Right,    Qt::Key_Tab,
                                        Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Delete,   Qt::Key_Home,
                                        Qt::Key_End,     Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_F1};
        static const char typed[] = "0123456789.,-+eE abcdinfqxyz/'\"";
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        // One draw in twenty each gives Control, Alt or Shift; the other seventeen give no
        // modifier.
        const int r = pick(rng_, 20);
        if (r == 0) mods = Qt::ControlModifier;
        if (r == 1) mods = Qt::AltModifier;
        if (r == 2) mods = Qt::ShiftModifier;
        QPointer<QWidget> guard(to);
        if (chance(rng_, 0.35)) {
            const Qt::Key k = plain[pick(rng_, int(std::size(plain)))];
            what = "key " + QKeySequence(int(k) | int(mods)).toString().toStdString() + " to " +
                   to->objectName().toStdString();
            QTest::keyClick(to, k, mods);
        } else {
            // sizeof typed less one leaves out the terminating null. With Control or Alt held, a
            // letter is drawn from a fixed shortcut set instead.
            char c = typed[pick(rng_, int(sizeof typed) - 1)];
            if (mods & (Qt::ControlModifier | Qt::AltModifier)) c = "acvxzlsxXe"[pick(rng_, 10)];
            what = std::string("key '") + c + "' mods " + std::to_string(int(mods)) + " to " +
                   to->objectName().toStdString();
            QTest::keyClick(to, c, mods);
        }
    }

    void click(QWidget* window, std::string& what) {
        QList<QWidget*> targets;
        for (QAbstractButton* b : visible<QAbstractButton>(window)) targets.append(b);
        for (QLabel* l : visible<QLabel>(window)) targets.append(l);
        // In the help viewer only its own buttons are clicked, so no link in a page is followed.
        if (qobject_cast<HelpViewer*>(window)) {
            // Pages may link outside; the viewer's own controls are what is clicked.
            targets.clear();
            for (QAbstractButton* b : visible<QAbstractButton>(window)) targets.append(b);
        }
        if (targets.isEmpty()) return;
        QWidget* w = targets[pick(rng_, int(targets.size()))];
        // The point lies inside the widget; max(1, …) keeps a zero size from shrinking the range
        // below one.
        const QPoint at(pick(rng_, std::max(1, w->width())), pick(rng_, std::max(1, w->height())));
        what = "click " + w->objectName().toStdString();
        if (chance(rng_, 0.1)) {
            QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
            what += " twice";
        } else {
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        }
    }

    void spin(QWidget* window, std::string& what) {
        const QList<SpinButton*> spins = visible<SpinButton>(window);
        if (spins.isEmpty()) return click(window, what);
        SpinButton* s = spins[pick(rng_, int(spins.size()))];
        const bool up = chance(rng_, 0.5);
        // Up clicks at a quarter of the height and down at three quarters, e.g. y 5 and y 15 on a
        // 20 px button.
        const QPoint at(s->width() / 2, up ? s->height() / 4 : s->height() * 3 / 4);
        what = std::string("spin ") + (up ? "up " : "down ") + s->objectName().toStdString();
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, at);
    }

    void choose(QWidget* window, std::string& what) {
        const QList<QComboBox*> combos = visible<QComboBox>(window);
        const QList<QListWidget*> lists = visible<QListWidget>(window);
        const QList<QTreeView*> trees = visible<QTreeView>(window);
        // One index runs over combos, then lists, then trees, so each control is equally likely;
        // QTreeWidget is a QTreeView and is counted with the trees.
        const int n = int(combos.size() + lists.size() + trees.size());
        if (n == 0) return key(window, what);
        int i = pick(rng_, n);
        if (i < combos.size()) {
            QComboBox* c = combos[i];
            static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
            what = "choose in " + c->objectName().toStdString();
            QTest::keyClick(c, keys[pick(rng_, 4)]);
            return;
        }
        i -= int(combos.size());
        QAbstractItemView* view = i < lists.size() ? static_cast<QAbstractItemView*>(lists[i])
                                                   : static_cast<QAbstractItemView*>(trees[i - lists.size()]);
        QAbstractItemModel* model = view->model();
        if (!model || model->rowCount() == 0) return;
        const QModelIndex index = model->index(pick(rng_, model->rowCount()), 0);
        // Scrolling first puts the row's rectangle inside the viewport, so the click at its centre
        // lands on that row.
        view->scrollTo(index);
        const QRect rect = view->visualRect(index);
        what = "choose row " + std::to_string(index.row()) + " of " + view->objectName().toStdString();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        if (chance(rng_, 0.5))
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    void menu(QWidget* window, std::string& what) {
        QList<QAction*> actions;
        // Only named, enabled, visible actions that open no submenu are taken, so every trigger
        // runs a command.
        for (QAction* a : window->findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("qt_")) &&
                a->isEnabled() && a->isVisible() && !a->menu())
                actions.append(a);
        if (actions.isEmpty()) return click(window, what);
        QAction* a = actions[pick(rng_, int(actions.size()))];
        // Leaving the program is as rare as a user's Exit.
        if (a->objectName() == QLatin1String("mnu_exit") && !chance(rng_, 0.1)) return click(window, what);
        what = "menu " + a->objectName().toStdString();
        a->trigger();
    }

    // A value drag runs Qt's own drag loop, which waits for a real pointer: the
    // monkey delivers its events itself, over the field or list it chose.
    void armDrags() {
        for (Form* f : owner_->loadedForms())
            for (ValueDrag* d : f->findChildren<ValueDrag*>())
                d->setRunner([this](QDrag& drag) { deliverDrop(drag); });
    }

    void deliverDrop(QDrag& drag) {
        QWidget* target = dragTarget_;
        if (!target) return;
        static constexpr Qt::DropActions offered = Qt::MoveAction | Qt::LinkAction;
        // Feedback is shown and the enter event sent at the target's centre, as a pointer passing
        // over it would cause.
        ValueDrag::ShowDropFeedback(target, drag.mimeData());
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, offered, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // The target is checked again, since handling the enter event could have deleted it.
        if (!enter.isAccepted() || !dragTarget_) return;
        if (chance(rng_, 0.1)) return;  // let go outside
        QDropEvent drop(QPointF(at), offered, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
    }

    void drag(QWidget* window, std::string& what) {
        const QList<QLineEdit*> sources = visible<QLineEdit>(window);
        // The drag falls back to a click when the window has no line edit to drag from.
        if (sources.isEmpty()) return click(window, what);
        QLineEdit* source = sources[pick(rng_, int(sources.size()))];
        // Onto a field or list of any window shown, this one more often.
        QWidget* into = window;
        // Four times in ten, with nothing modal, the drop goes to a random shown window; otherwise
        // it stays in this one.
        if (!QApplication::activeModalWidget() && chance(rng_, 0.4)) {
            QList<Form*> shown;
            for (Form* f : owner_->loadedForms())
                if (f->isVisible()) shown.append(f);
            if (!shown.isEmpty()) into = shown[pick(rng_, int(shown.size()))];
        }
        QList<QWidget*> targets;
        for (QLineEdit* f : visible<QLineEdit>(into)) targets.append(f);
        for (QComboBox* c : visible<QComboBox>(into)) targets.append(c);
        if (targets.isEmpty()) return click(window, what);
        // Held in a QPointer for deliverDrop, which the press, move and release below lead to.
        dragTarget_ = targets[pick(rng_, int(targets.size()))];
        what =
            "drag " + source->objectName().toStdString() + " onto " + dragTarget_->objectName().toStdString();
        QPointer<QLineEdit> guard(source);
        const QPointF from = source->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, from, source->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(source, &press);
        // A 30 px move, farther than the usual drag start distance, so the move can start a drag.
        const QPointF to = from + QPointF(30, 0);
        // Each event can delete the source, so every later event is sent only if it still exists.
        if (guard) {
            QMouseEvent move(QEvent::MouseMove, to, source->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(source, &move);
        }
        if (guard) {
            QMouseEvent release(QEvent::MouseButtonRelease, to, source->mapToGlobal(to), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(source, &release);
        }
        // Cleared so a drag started outside this step finds no target and delivers nothing.
        dragTarget_ = nullptr;
    }

    void moveOrMinimise(QWidget* window, bool modal, std::string& what) {
        const int r = pick(rng_, 4);
        // A modal window is never minimised; it may only be restored or moved.
        if (r == 0 && !modal) {
            what = "minimise " + window->objectName().toStdString();
            window->showMinimized();
        } else if (r == 1) {
            what = "restore " + window->objectName().toStdString();
            window->showNormal();
        } else {
            what = "move " + window->objectName().toStdString();
            // Places the window from x −100 to 1299 and y −50 to 1049, so windows can land partly
            // off screen.
            window->move(pick(rng_, 1400) - 100, pick(rng_, 1100) - 50);
        }
        QCoreApplication::processEvents();
    }

    void check(QWidget* window, const QString& name, const std::string& what) {
        QStringList shown;
        for (QLabel* l : window->findChildren<QLabel*>()) shown.append(l->text());
        // Only numeric fields with a key filter are read, the ones whose text the user types.
        for (NumericField* f : window->findChildren<NumericField*>())
            if (f->hasKeyFilter()) shown.append(f->text());
        for (const QString& text : shown)
            if (showsNonNumber(text))
                failures.append(QStringLiteral("%1 shows \"%2\" after event %3 (%4), seed %5")
                                    .arg(name, text)
                                    .arg(events_)
                                    .arg(QString::fromStdString(what))
                                    .arg(seed_));
    }

    std::uint64_t seed_;
    Rng rng_;
    QString designs_;
    MonkeyPlatform platform_;
    std::unique_ptr<WindowOwner> owner_;
    QStringList names_;
    // Built after the fields above it, so its thread starts once the rest of the monkey exists.
    Watchdog watchdog_{std::chrono::milliseconds(2000)};
    QElapsedTimer clock_;
    long long limitMs_ = 0;
    long events_ = 0;
    long reopenings_ = 0;
    std::map<QString, long> perWindow_;
    QPointer<QWidget> dragTarget_;
    bool stepping_ = false;
    bool finished_ = false;
};

std::uint64_t seedFromEnvironment() {
    bool ok = false;
    const qulonglong given = qEnvironmentVariable("LACETROVE_MONKEY_SEED").toULongLong(&ok);
    if (ok) return given;
    // Two 32-bit draws are combined into one 64-bit seed, which the test prints for a repeat run.
    return (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
}

// Every line of the settings file reads back as the value it holds (the
// first of a section or key name counts, as the reader takes it).
QStringList settingsThatDoNotReadBack(const QString& path) {
    QStringList bad;
    QFile f(path);
    // A run that never wrote settings is not a failure.
    if (!f.exists()) return bad;
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot open ") + path};
    IniFile ini(path);
    if (ini.state() != IniFile::State::Loaded) return {QStringLiteral("not loaded: ") + path};
    QString section;
    QSet<QString> seenSections, seenKeys;
    bool sectionCounts = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Only the first appearance of a section counts, compared without case; keys under a
        // repeated section are skipped.
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
            sectionCounts = !seenSections.contains(section.toLower());
            seenSections.insert(section.toLower());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines with no "=", starting with "=", or starting with ";" are not settings.
        if (!sectionCounts || eq <= 0 || line.startsWith(QLatin1Char(';'))) continue;
        const QString key = line.left(eq).trimmed();
        const QString id = section.toLower() + QLatin1Char('\n') + key.toLower();
        if (seenKeys.contains(id)) continue;
        seenKeys.insert(id);
        // The value is trimmed, cut to 49 characters and trimmed again before comparing; e.g.
        // "NearSpokeColor=255" must read back as "255".
        const QString value = line.mid(eq + 1).trimmed().left(49).trimmed();
        // The default marks a key the reader cannot find, so it never equals a real value.
        const QString read = ini.read(section, key, QStringLiteral("\x01missing"));
        if (read != value)
            bad.append(QStringLiteral("[%1] %2: \"%3\" reads \"%4\"").arg(section, key, value, read));
    }
    return bad;
}

// The offscreen desktop says on every raise that it has none; that drowns the report.
void quietAboutTheDesktop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only the one message is dropped; every other message is still printed through Qt's format.
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

TEST(Monkey, EveryWindowSurvivesRandomUse) {
    qInstallMessageHandler(quietAboutTheDesktop);
    const std::uint64_t seed = seedFromEnvironment();
    bool ok = false;
    int seconds = qEnvironmentVariable("LACETROVE_MONKEY_SECONDS").toInt(&ok);
    // A missing, unreadable or non-positive count gives the default of 20 seconds.
    if (!ok || seconds <= 0) seconds = 20;
    std::printf("Monkey: seed %llu (repeat with LACETROVE_MONKEY_SEED=%llu), %d s\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed), seconds);
    std::fflush(stdout);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString ini, separator;
    QSet<QString> saved;
    {
        Monkey monkey(seed, dir);
        monkey.run(std::chrono::seconds(seconds));
        monkey.finish();
        monkey.report();
        for (const QString& f : monkey.failures) ADD_FAILURE() << f.toStdString();
        ini = monkey.iniPath();
        separator = monkey.separator();
        saved = monkey.savedDesigns();
    }
    for (const QString& bad : settingsThatDoNotReadBack(ini))
        ADD_FAILURE() << bad.toStdString() << ", seed " << seed;
    for (const QString& path : saved) {
        if (!QFile::exists(path)) continue;
        const DesignReadResult r =
            ReadDesignFile(path, separator.isEmpty() ? QStringLiteral(".") : separator);
        EXPECT_TRUE(r.ok()) << path.toStdString() << " does not read back, seed " << seed;
    }
}

TEST(Monkey, NonNumbersAreFoundAsWordsOnly) {
    struct Case {
        const char* text;
        bool found;
    } const cases[] = {{"inf", true},       {"-INF mm", true}, {"1.#INF", true},
                       {"NaN", true},       {"1,5 nan", true}, {"Info", false},
                       {"infinite", false}, {"banana", false}, {"12.5", false}};
    for (const Case& c : cases) EXPECT_EQ(showsNonNumber(QString::fromLatin1(c.text)), c.found) << c.text;
}

}  // namespace
