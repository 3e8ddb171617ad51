/*
 * Builds the help window and fills it from a help folder: a contents tree from the nested link
 * lists of contents.html, and a keyword index from each page's keywords meta tag. open turns a
 * location and topic into a page, checks that the page's file opens, reloads the folder only when
 * it differs from folder_, and then shows the page or, for the search topic, the Index tab.
 * Activating a tree or index item calls showPage, which sets the browser's source. The browser's
 * sourceChanged then reselects the matching tree item. Tree and list items carry their page and
 * keyword under two data roles.
 */
#include "desktop/help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/help_topics.h"
#include "platform/platform.h"

namespace {

// The page file name as written in the link or found in the folder, possibly with a "#fragment".
// It is stored on both tree items and list items.
constexpr int kPageRole = Qt::UserRole;
// The bare keyword of an index item. Filtering matches against this rather than the shown text, so
// a page title appended to the text never matches a search.
constexpr int kKeywordRole = Qt::UserRole + 1;

// An unopenable file yields an empty string. A missing contents page or style sheet then gives an
// empty tree or no styling, not an error.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Drops every tag, decodes only "&amp;" and collapses whitespace. For example, "<b>Rim</b>\n &amp;
// hub" becomes "Rim & hub". Other entities stay as written.
QString plainText(QString html) {
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

// The narrowest a page can be laid out in: its widest table, drawing or word.
int narrowestLayout(const QString& html, const QString& styleSheet, const QFont& font) {
    QTextDocument page;
    page.setDefaultFont(font);
    page.setDefaultStyleSheet(styleSheet);
    page.setHtml(html);
    // A one-pixel text width wraps every line at each break opportunity. The laid-out width is
    // then that of the widest unbreakable item.
    page.setTextWidth(1);
    return int(std::ceil(page.size().width()));
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QString::fromLatin1(kAppTitle) + QStringLiteral(" Help"));

    back_ = new QToolButton(this);
    back_->setObjectName(QStringLiteral("helpBack"));
    back_->setText(QStringLiteral("< Back"));
    // Both history buttons stay disabled until the browser reports history through the
    // backwardAvailable and forwardAvailable connections below.
    back_->setEnabled(false);
    forward_ = new QToolButton(this);
    forward_->setObjectName(QStringLiteral("helpForward"));
    forward_->setText(QStringLiteral("Forward >"));
    forward_->setEnabled(false);
    auto* contentsButton = new QToolButton(this);
    contentsButton->setObjectName(QStringLiteral("helpHome"));
    contentsButton->setText(QStringLiteral("Contents"));

    contents_ = new QTreeWidget(this);
    contents_->setObjectName(QStringLiteral("helpContents"));
    contents_->setHeaderHidden(true);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("helpSearch"));
    search_->setPlaceholderText(QStringLiteral("Type a keyword"));
    search_->setClearButtonEnabled(true);
    index_ = new QListWidget(this);
    index_->setObjectName(QStringLiteral("helpIndex"));
    // A keyword with its page's title wraps within the pane.
    index_->setWordWrap(true);
    auto* indexPage = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(search_);
    indexLayout->addWidget(index_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("helpTabs"));
    tabs_->addTab(contents_, QStringLiteral("Contents"));
    tabs_->addTab(indexPage, QStringLiteral("Index"));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links load in this browser instead of being handed to the desktop.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    // Extra width goes to the page rather than to the tabs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 550});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contentsButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    resize(820, 600);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(contentsButton, &QToolButton::clicked, this, [this] { showPage(kHelpContentsPage, nullptr); });
    connect(search_, &QLineEdit::textChanged, this, &HelpViewer::filterIndex);
    connect(search_, &QLineEdit::returnPressed, this, &HelpViewer::search_ReturnPressed);
    connect(index_, &QListWidget::itemActivated, this, &HelpViewer::indexItem_Activated);
    // A single click opens the page, as well as keyboard or double-click activation.
    connect(index_, &QListWidget::itemClicked, this, &HelpViewer::indexItem_Activated);
    connect(contents_, &QTreeWidget::itemActivated, this, &HelpViewer::contentsItem_Activated);
    connect(contents_, &QTreeWidget::itemClicked, this, &HelpViewer::contentsItem_Activated);
    // This fires for followed links and back/forward too, not only for showPage.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::browser_SourceChanged);
}

bool HelpViewer::open(const QString& location, const QString& topic, QString* error) {
    QString folder = location;
    QString page = helpPageForTopic(topic);
    const QFileInfo info(location);
    if (info.isFile()) {
        // A page of the help: its folder holds the rest, and it stands for the contents.
        folder = info.absolutePath();
        // For example, open("/h/expansion.html", "") shows expansion.html from /h. A window topic
        // such as "frm_spoke" still shows elongation.html.
        if (topic.isEmpty() || topic == HelpTopic::Search) page = info.fileName();
    }
    folder = QDir(folder).absolutePath();
    // The fragment is cut off because only the file is checked.
    const QString path = folder + QLatin1Char('/') + page.section(QLatin1Char('#'), 0, 0);
    QFile file(path);
    // The file is checked before anything changes, so on failure the folder, tree, index and page
    // stay as they were.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    file.close();
    // A reload clears history and rebuilds both panes, so it happens only for a new folder.
    if (folder != folder_) loadFolder(folder);
    if (topic == HelpTopic::Search) {
        tabs_->setCurrentIndex(1);
        search_->clear();
        // Called directly because clear() emits textChanged only when the field had text. This
        // resets the filter even when the field was already empty.
        filterIndex(QString());
        // Keeps the page already shown. Only a first opening shows the contents page, or the file
        // given as the location.
        if (browser_->source().isEmpty()) showPage(page, nullptr);
        search_->setFocus();
        return true;
    }
    return showPage(page, error);
}

QString HelpViewer::currentPage() const {
    const QUrl source = browser_->source();
    QString name = QFileInfo(source.toLocalFile()).fileName();
    if (source.hasFragment()) name += QLatin1Char('#') + source.fragment();
    return name;
}

// Returns item texts, which include " - title" for keywords found on several pages.
QStringList HelpViewer::visibleKeywords() const {
    QStringList shown;
    for (int i = 0; i < index_->count(); ++i)
        if (!index_->item(i)->isHidden()) shown << index_->item(i)->text();
    return shown;
}

void HelpViewer::loadFolder(const QString& folder) {
    // folder_ is set first because loadContents and loadIndex read their files from it.
    folder_ = folder;
    // Lets relative links and images in the pages resolve inside the folder.
    browser_->setSearchPaths({folder});
    browser_->clearHistory();
    loadContents();
    loadIndex();
}

// The tree follows the nested lists of links on the contents page.
void HelpViewer::loadContents() {
    contents_->clear();
    const QString html = readText(folder_ + QLatin1Char('/') + kHelpContentsPage);
    static const QRegularExpression token(
        QStringLiteral("<ul[^>]*>|</ul>|<a\\s+href=\"([^\"]+)\"[^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The stack holds one entry per open <ul>. An entry is the item new links hang under.
    QList<QTreeWidgetItem*> parents;  // one per open list; null at the top
    QTreeWidgetItem* last = nullptr;
    int depth = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString whole = m.captured(0).toLower();
        if (whole.startsWith(QLatin1String("<ul"))) {
            // A top-level list puts its links at the root, and a nested list hangs under the link
            // read just before it. For example, "<ul><a href=a.html>A</a><ul><a
            // href=b.html>B</a></ul></ul>" puts B under A.
            parents.append(depth == 0 ? nullptr : last);
            ++depth;
        } else if (whole.startsWith(QLatin1String("</ul"))) {
            if (!parents.isEmpty()) parents.removeLast();
            // Unbalanced closing tags cannot drive the depth below zero or pop an empty stack.
            depth = qMax(0, depth - 1);
        } else if (depth > 0) {
            QTreeWidgetItem* parent = parents.isEmpty() ? nullptr : parents.last();
            last = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
            last->setText(0, plainText(m.captured(2)));
            last->setData(0, kPageRole, m.captured(1));
        }
    }
    contents_->expandAll();
    // The pane is never narrower than its longest title, so no title is cut short.
    const int titles = static_cast<const QAbstractItemView*>(contents_)->sizeHintForColumn(0);
    const int scrollBar = contents_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, contents_);
    contents_->setMinimumWidth(qMax(0, titles) + 2 * contents_->frameWidth() + scrollBar);
}

void HelpViewer::loadIndex() {
    index_->clear();
    static const QRegularExpression keywordsTag(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression titleTag(
        QStringLiteral("<title>(.*?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    struct Entry {
        QString page;
        QString title;
    };
    struct Keyword {
        QString text;  // as first written
        QList<Entry> entries;
    };
    // Sorted by the keyword, ignoring case; a keyword written in two ways is one.
    QMap<QString, Keyword> keywords;
    // Pages come in file-name order, so each keyword's entries follow that order.
    const QStringList pages = QDir(folder_).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // The page pane is wide enough for every page, so none needs scrolling sideways.
    const QString styleSheet = readText(folder_ + QStringLiteral("/style.css"));
    int widest = 0;
    for (const QString& page : pages) {
        const QString html = readText(folder_ + QLatin1Char('/') + page);
        // Every page is measured with the folder's style sheet and the browser's font, and the
        // widest is kept.
        widest = qMax(widest, narrowestLayout(html, styleSheet, browser_->font()));
        const QString title = plainText(titleTag.match(html).captured(1));
        const QStringList words =
            keywordsTag.match(html).captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& w : words) {
            const QString keyword = w.simplified();
            if (keyword.isEmpty()) continue;
            // Keys are lowercased, so "Spoke" and "spoke" merge. The first spelling seen is the
            // one shown.
            Keyword& k = keywords[keyword.toLower()];
            if (k.text.isEmpty()) k.text = keyword;
            // Pages are read one at a time, so checking only the last entry is enough to drop a
            // keyword repeated on the same page.
            if (k.entries.isEmpty() || k.entries.last().page != page) k.entries.append({page, title});
        }
    }
    const int scrollBar = browser_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, browser_);
    browser_->setMinimumWidth(widest + 2 * browser_->frameWidth() + scrollBar);
    // A QMap iterates in key order, so the index is alphabetical ignoring case. as_const avoids
    // detaching the map.
    for (const Keyword& k : std::as_const(keywords)) {
        const QString& keyword = k.text;
        for (const Entry& e : k.entries) {
            // A keyword on several pages names the page it leads to.
            const QString text = k.entries.size() == 1 ? keyword : keyword + QStringLiteral(" - ") + e.title;
            auto* item = new QListWidgetItem(text, index_);
            item->setData(kPageRole, e.page);
            item->setData(kKeywordRole, keyword);
        }
    }
}

bool HelpViewer::showPage(const QString& page, QString* error) {
    const QString path = folder_ + QLatin1Char('/') + page.section(QLatin1Char('#'), 0, 0);
    // Only existence as a file is checked here. The error text mimics the system's wording.
    if (!QFileInfo(path).isFile()) {
        if (error) *error = path + QStringLiteral(": No such file or directory");
        return false;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // This is everything after the first '#', or empty when there is none.
    const QString fragment = page.section(QLatin1Char('#'), 1);
    if (!fragment.isEmpty()) url.setFragment(fragment);
    browser_->setSource(url);
    return true;
}

void HelpViewer::filterIndex(const QString& text) {
    const QString wanted = text.trimmed();
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < index_->count(); ++i) {
        QListWidgetItem* item = index_->item(i);
        // An empty search matches every keyword, because every string contains the empty string.
        const bool shown = item->data(kKeywordRole).toString().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first) first = item;
    }
    // The first shown item becomes current, so Enter opens it. With nothing shown, the current
    // item is cleared.
    index_->setCurrentItem(first);
}

void HelpViewer::indexItem_Activated(QListWidgetItem* item) {
    if (item) showPage(item->data(kPageRole).toString(), nullptr);
}

void HelpViewer::contentsItem_Activated(QTreeWidgetItem* item) {
    if (item) showPage(item->data(0, kPageRole).toString(), nullptr);
}

// The contents tree follows the page shown, whichever way it was reached.
void HelpViewer::browser_SourceChanged(const QUrl& source) {
    // Only the file name is compared. A tree item whose stored page has a fragment never equals
    // it, and the first match in tree order wins.
    const QString page = QFileInfo(source.toLocalFile()).fileName();
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        if ((*it)->data(0, kPageRole).toString() == page) {
            contents_->setCurrentItem(*it);
            return;
        }
    }
    // A page absent from the tree leaves no item selected.
    contents_->setCurrentItem(nullptr);
}

void HelpViewer::search_ReturnPressed() {
    QListWidgetItem* item = index_->currentItem();
    // Hidden items are skipped, so Enter does nothing when the filter matches nothing.
    if (item && !item->isHidden()) indexItem_Activated(item);
}
