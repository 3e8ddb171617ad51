#pragma once
// The help window: a contents tree and a keyword index beside the page, with
// back and forward. It shows the HTML pages of the help folder; each page names
// its keywords in <meta name="keywords" content="one, two">.

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QUrl;
class QTreeWidget;
class QTreeWidgetItem;

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows topic (see help_topics.h) from the help at location: the help
    // folder, or a page in it. False with the reason in *error when the page
    // cannot be read; the viewer then stays as it was.
    bool open(const QString& location, const QString& topic, QString* error);

    QString folder() const { return folder_; }
    // The page shown, as a file name inside the help folder (with its fragment, if any).
    QString currentPage() const;
    // Keywords the index shows now, in order.
    QStringList visibleKeywords() const;

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchField() const { return search_; }
    QListWidget* index() const { return index_; }
    QTreeWidget* contents() const { return contents_; }
    QTabWidget* tabs() const { return tabs_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }

  private:
    void loadFolder(const QString& folder);
    void loadContents();
    void loadIndex();
    bool showPage(const QString& page, QString* error);
    void filterIndex(const QString& text);
    void indexItem_Activated(QListWidgetItem* item);
    void contentsItem_Activated(QTreeWidgetItem* item);
    void search_ReturnPressed();
    void browser_SourceChanged(const QUrl& source);

    QString folder_;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* index_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
};
