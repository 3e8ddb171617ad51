#pragma once
// The program's single-line text field. It carries the changed mark, selects
// its whole text when the keyboard enters it (by keyboard, program or mouse
// click; not when the focus only comes back, see FocusEntry),
// can filter typed characters as a number entry, and reports Enter, Up and
// Down. With no key filter set it is a plain text field.

#include <QLineEdit>
#include <functional>

#include "core/text_field.h"
#include "widgets/focus_entry.h"

class Platform;
class QMimeData;

class NumericField : public QLineEdit {
    Q_OBJECT
  public:
    explicit NumericField(QWidget* parent = nullptr);
    explicit NumericField(const QString& name, QWidget* parent = nullptr);

    // The face the editing rules and the couplings work on.
    TextField& face() { return face_; }
    const TextField& face() const { return face_; }

    // Set whenever the text changes, before any other change handler runs.
    bool changedMark() const { return changed_; }
    void setChangedMark(bool mark) { changed_ = mark; }

    // Typed characters pass the number-entry rules; a refused one beeps through
    // the platform. `separator` is asked on every key (it is found at start-up).
    void setKeyFilter(Platform& platform, std::function<QString()> separator, bool allowDecimal,
                      bool allowMinus);
    void clearKeyFilter();
    bool hasKeyFilter() const { return platform_ != nullptr; }
    bool allowsDecimal() const { return allowDecimal_; }
    bool allowsMinus() const { return allowMinus_; }

    // The most characters typing or pasting may leave in the field; 0: no
    // limit. Text the program sets is never cut: a value read from a design
    // file or handed back by a calculator stays whole.
    void setMaxLengthOrNone(int maxLength);
    int typingLimit() const { return limit_; }

    // Puts the clipboard's text in as if typed (what Ctrl+V and the menu's Paste do here).
    void pasteFiltered();

    // Makes the field wide enough to show `sample` whole in its own font: the
    // longest value the field usually holds. A longer text shows its start
    // whenever the field is not being edited. `givenAway` pixels of that width
    // are left to a control beside the field that takes the same place.
    void setWidthToShow(const QString& sample, int givenAway = 0);
    // The width that shows `text` whole.
    int widthToShow(const QString& text) const;

  Q_SIGNALS:
    void enterPressed();
    void upPressed();
    void downPressed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Whether dropped data may enter a number entry. None may: dropped plain
    // text would skip the key rules. A value dragged from another field is
    // taken before it gets here (ValueDrag watches the field).
    virtual bool acceptsDrop(const QMimeData* data) const;

  private:
    class Face : public TextField {
      public:
        explicit Face(NumericField& field) : f_(field) {}
        QString text() const override;
        void setText(const QString& text) override;
        int maxLength() const override;
        int selStart() const override;
        int selLength() const override;
        QString selectedText() const override;
        void setSelection(int start, int length) override;
        bool isVisible() const override;
        void setFocus() override;
        bool changedMark() const override { return f_.changed_; }
        void setChangedMark(bool mark) override { f_.changed_ = mark; }
        void setBackgroundColour(std::uint32_t bgr) override;

      private:
        NumericField& f_;
    };

    bool filterRefuses(QKeyEvent* event);
    // Text from outside the keyboard goes in character by character through the key rules.
    void insertFiltered(const QString& text);

    // Whether count typed characters fit beside the text that stays.
    bool roomFor(qsizetype count) const;

    Face face_{*this};
    QString widthSample_;
    int widthGivenAway_ = 0;
    bool changed_ = false;
    int limit_ = 0;
    Platform* platform_ = nullptr;
    std::function<QString()> separator_;
    bool allowDecimal_ = false;
    bool allowMinus_ = false;
    // The click that brought the focus must not undo the selection made on focus.
    bool selectOnPress_ = false;
    bool holdSelection_ = false;
    FocusEntry entry_;
};
