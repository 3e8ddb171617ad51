/*
 * Tests HelpViewer on the program's pages under LACETROVE_RESOURCES_DIR/help/, and on pages it
 * writes to a temporary folder. It checks that each topic opens its page, that every contents and
 * index entry leads to a file that exists, and that keywords differing only in case are merged. It
 * also checks that typing filters the index, that back and forward retrace the pages shown, that a
 * missing folder leaves the viewer unchanged, and that QtPlatform reuses one viewer window. The
 * last two tests show the viewer as the program does and measure its panes at the opening size.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include "desktop/help_topics.h"
#include "desktop/help_viewer.h"
#include "desktop/qt_platform.h"

namespace {
// Ends in a slash, because the tests build file paths by adding page names straight after it.
const QString kHelp = QStringLiteral(LACETROVE_RESOURCES_DIR "/help/");
}

TEST(HelpViewer, EachTopicOpensItsPage) {
    HelpViewer viewer;
    // Each topic maps to its page. A page name with an anchor opens as given, and an unknown topic
    // falls back to contents.html.
    const std::pair<QString, QString> cases[] = {
        {HelpTopic::Contents, "contents.html"},
        {HelpTopic::MainWindow, "main_window.html"},
        {HelpTopic::Explorer, "explorer.html"},
        {HelpTopic::DiameterCalculator, "diameter.html"},
        {HelpTopic::RimCompression, "rim_compression.html"},
        {HelpTopic::SpokeElongation, "elongation.html"},
        {HelpTopic::TorsionalStiffness, "stiffness.html"},
        {HelpTopic::ThermalExpansion, "expansion.html"},
        {HelpTopic::About, "about.html"},
        {HelpTopic::TensionCheck, "tension_check.html"},
        {HelpTopic::PartsLibrary, "parts_library.html"},
        {"calculation.html#example", "calculation.html#example"},
        {"no such topic", "contents.html"},
    };
    for (const auto& [topic, page] : cases) {
        QString error;
        EXPECT_TRUE(viewer.open(kHelp, topic, &error)) << topic.toStdString() << error.toStdString();
        EXPECT_EQ(viewer.currentPage(), page) << topic.toStdString();
        // Text that is not empty shows the file was really read, not only that a page name was
        // set.
        EXPECT_FALSE(viewer.browser()->toPlainText().isEmpty()) << topic.toStdString();
    }
}

TEST(HelpViewer, EveryContentsEntryAndIndexEntryLeadsToAPage) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::Contents, nullptr));
    QStringList pages;
    for (QTreeWidgetItemIterator it(viewer.contents()); *it; ++it)
        pages << (*it)->data(0, Qt::UserRole).toString();
    for (int i = 0; i < viewer.index()->count(); ++i)
        pages << viewer.index()->item(i)->data(Qt::UserRole).toString();
    // These lower bounds keep the file checks from passing over a tree or index that is empty or
    // only partly filled.
    EXPECT_GT(viewer.contents()->topLevelItemCount(), 5);
    EXPECT_GT(viewer.index()->count(), 40);
    for (const QString& page : pages)
        EXPECT_TRUE(QFileInfo::exists(kHelp + page.section('#', 0, 0))) << page.toStdString();
}

TEST(HelpViewer, AKeywordWrittenInTwoWaysIsOneEntryAPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a minimal page with a title and a keywords meta tag, which is all the index is built
    // from here.
    const auto page = [&](const char* name, const char* title, const char* words) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<html><head><title>") + title + "</title><meta name=\"keywords\" content=\"" +
                words + "\"></head><body>" + title + "</body></html>");
    };
    // "About" and "about" on one page give one entry. "wheel" on a.html and "Wheel" on b.html give
    // one entry per page, each followed by " - " and that page's title, as the expected list
    // shows. contents.html lists no keywords and adds no entry.
    page("a.html", "First", "About, about, wheel");
    page("b.html", "Second", "Wheel");
    page("contents.html", "Contents", "");
    HelpViewer viewer;
    ASSERT_TRUE(viewer.open(dir.path(), HelpTopic::Search, nullptr));
    QStringList entries;
    for (int i = 0; i < viewer.index()->count(); ++i)
        entries << viewer.index()->item(i)->text() + QStringLiteral(" > ") +
                       viewer.index()->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(entries, QStringList({"About > a.html", "wheel - First > a.html", "wheel - Second > b.html"}));

    // The program's own pages: no entry twice.
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::Search, nullptr));
    // Lower-cased, so two entries that differ only in case count as the same entry.
    QStringList seen;
    for (int i = 0; i < viewer.index()->count(); ++i) {
        const QString entry = viewer.index()->item(i)->text().toLower();
        EXPECT_FALSE(seen.contains(entry)) << entry.toStdString();
        seen << entry;
    }
}

TEST(HelpViewer, SearchOpensTheIndexAndTypingFiltersIt) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::Search, nullptr));
    // Search opens the index tab, at index 1, with an empty field, so every keyword is shown.
    EXPECT_EQ(viewer.tabs()->currentIndex(), 1);
    EXPECT_TRUE(viewer.searchField()->text().isEmpty());
    const int all = viewer.visibleKeywords().size();
    EXPECT_EQ(all, viewer.index()->count());

    // The word is typed key by key, as a user would type it, and every entry left shown must
    // contain it, in any case.
    QTest::keyClicks(viewer.searchField(), "shrink");
    const QStringList shown = viewer.visibleKeywords();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.size(), all);
    for (const QString& k : shown) EXPECT_TRUE(k.contains("shrink", Qt::CaseInsensitive)) << k.toStdString();

    QTest::keyClick(viewer.searchField(), Qt::Key_Return);  // opens the first one shown
    EXPECT_NE(viewer.currentPage(), "contents.html");

    // Setting the text also filters, and text that no keyword contains leaves nothing shown.
    viewer.searchField()->setText("no keyword reads like this");
    EXPECT_TRUE(viewer.visibleKeywords().isEmpty());

    // A second search starts with an empty keyword again.
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::Search, nullptr));
    EXPECT_EQ(viewer.visibleKeywords().size(), all);
}

TEST(HelpViewer, BackAndForwardRetraceThePagesShown) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::Contents, nullptr));
    // On the first page shown there is nothing to go back to.
    EXPECT_FALSE(viewer.backButton()->isEnabled());
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::Explorer, nullptr));
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::ThermalExpansion, nullptr));

    // The history is contents, explorer, then thermal expansion, so one step back shows explorer.
    QTest::mouseClick(viewer.backButton(), Qt::LeftButton);
    EXPECT_EQ(viewer.currentPage(), "explorer.html");
    ASSERT_NE(viewer.contents()->currentItem(), nullptr);  // the tree follows the page
    EXPECT_EQ(viewer.contents()->currentItem()->data(0, Qt::UserRole).toString(), "explorer.html");
    QTest::mouseClick(viewer.backButton(), Qt::LeftButton);
    EXPECT_EQ(viewer.currentPage(), "contents.html");
    // Back at the first page, back is disabled and forward is enabled.
    EXPECT_FALSE(viewer.backButton()->isEnabled());
    EXPECT_TRUE(viewer.forwardButton()->isEnabled());
    QTest::mouseClick(viewer.forwardButton(), Qt::LeftButton);
    EXPECT_EQ(viewer.currentPage(), "explorer.html");
}

TEST(HelpViewer, AMissingHelpFolderGivesTheReasonAndChangesNothing) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.open(kHelp, HelpTopic::Explorer, nullptr));
    QTemporaryDir empty;
    QString error;
    // The /help/ folder does not exist inside the empty temporary folder, so contents.html cannot
    // be read. The error names the full path and the system's reason.
    EXPECT_FALSE(viewer.open(empty.path() + "/help/", HelpTopic::Contents, &error));
    EXPECT_TRUE(error.contains(empty.path() + "/help/contents.html")) << error.toStdString();
    EXPECT_TRUE(error.contains("No such file")) << error.toStdString();
    // The failed open leaves the page that was already shown.
    EXPECT_EQ(viewer.currentPage(), "explorer.html");
}

TEST(HelpViewer, ThePlatformOpensTheViewerAtATopicAndClosesIt) {
    QtPlatform platform;
    platform.showHelp(kHelp, HelpTopic::RimCompression);
    // A QPointer turns null once the viewer is deleted, which the last check relies on.
    QPointer<HelpViewer> viewer = platform.helpViewer();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentPage(), "rim_compression.html");

    platform.showHelp(kHelp, HelpTopic::Contents);  // the same window again
    EXPECT_EQ(platform.helpViewer(), viewer.data());
    EXPECT_EQ(viewer->currentPage(), "contents.html");

    platform.closeHelp();
    // The viewer is only gone once deferred deletions have run, so they are flushed before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

// Opened as the program opens it, the contents pane shows every title whole.
TEST(HelpViewer, TheContentsPaneOpensWideEnoughForEveryTitle) {
    QtPlatform platform;
    platform.showHelp(kHelp, HelpTopic::Contents);
    QPointer<HelpViewer> viewer = platform.helpViewer();
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QTreeWidget* tree = viewer->contents();
    // An item view draws its text this far in from either side of the item.
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    int titles = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++titles) {
        const QRect item = tree->visualItemRect(*it);
        const QString title = (*it)->text(0);
        // An item must be as wide as its title plus the margin on both sides. Its right edge must
        // also lie inside the viewport, so no title is cut off at the pane's edge.
        EXPECT_GE(item.width(), tree->fontMetrics().horizontalAdvance(title) + 2 * margin)
            << title.toStdString();
        EXPECT_LE(item.right(), tree->viewport()->width()) << title.toStdString();
    }
    // More than ten titles, so the loop cannot pass over an empty tree.
    EXPECT_GT(titles, 10);
    platform.closeHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At its opening size, whichever page it shows, the viewer's page, contents and
// index need no sideways scrolling: the page pane takes the room of the widest
// table or drawing of the help, and an index entry wraps.
TEST(HelpViewer, NothingScrollsSidewaysAtTheOpeningSize) {
    QtPlatform platform;
    QStringList scrolling;
    for (const QString& page : QDir(kHelp).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        // The page's own path, given with no topic, opens that page in the one viewer the platform
        // keeps.
        platform.showHelp(kHelp + page, QString());
        QPointer<HelpViewer> viewer = platform.helpViewer();
        ASSERT_TRUE(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        // Tab 0 shows the contents and tab 1 the index. Each is checked alongside the page pane.
        for (const int tab : {0, 1}) {
            viewer->tabs()->setCurrentIndex(tab);
            // The layouts done now; the scroll bars show or hide on the events they post.
            (void)viewer->browser()->document()->size();
            viewer->contents()->doItemsLayout();
            viewer->index()->doItemsLayout();
            QCoreApplication::processEvents();
            // The page pane is checked on both tabs. The second area is the tree on tab 0 and the
            // index on tab 1.
            const QAbstractScrollArea* areas[] = {
                viewer->browser(),
                tab == 0 ? static_cast<QAbstractScrollArea*>(viewer->contents()) : viewer->index()};
            for (const QAbstractScrollArea* area : areas)
                if (area->horizontalScrollBar()->isVisible())
                    scrolling << page + QStringLiteral(": ") + area->objectName();
        }
    }
    platform.closeHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Problems are gathered first, so one failure lists every page and pane that scrolls sideways.
    EXPECT_EQ(scrolling, QStringList());
}
