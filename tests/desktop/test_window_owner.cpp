/*
 * Checks the life of one registered form in a WindowOwner. The first load builds the form through
 * its factory and leaves it hidden. Later loads and find hand back the same form without loading
 * it again. Closing the form runs its unload steps and drops it from the owner, and a name that
 * was never registered loads as null.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "desktop/form.h"
#include "desktop/window_owner.h"
#include "platform/recording_platform.h"

namespace {

// Counts its load and unload steps into the test's integers, which outlive the form.
class CountingForm : public Form {
  public:
    CountingForm(WindowOwner& o, const QString& name, int* loads, int* unloads)
        : Form(o, name), loads_(loads), unloads_(unloads) {}
    void loadSteps() override { ++*loads_; }
    void unloadSteps() override { ++*unloads_; }

  private:
    int* loads_;
    int* unloads_;
};

TEST(WindowOwner, LoadsOnceShowsHidesAndUnloads) {
    RecordingPlatform p;
    WindowOwner owner(p);
    int loads = 0, unloads = 0;
    owner.registerForm("frm_spoke",
                       [&](WindowOwner& o) { return new CountingForm(o, "frm_spoke", &loads, &unloads); });

    Form* f = owner.load("frm_spoke");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible());  // loaded without being shown
    EXPECT_EQ(owner.load("frm_spoke"), f);
    EXPECT_EQ(loads, 1);
    f->show();
    f->hide();
    EXPECT_EQ(owner.find("frm_spoke"), f);

    f->close();  // the close box unloads
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(owner.find("frm_spoke"), nullptr);
    // Runs the pending deferred deletions now, while the owner is still in scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner.load("unknown"), nullptr);
}

}  // namespace
