#include "widgets/numeric_field.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "core/field_editing.h"
#include "drawing/colour.h"

NumericField::NumericField(QWidget* parent) : QLineEdit(parent) {
    // Connected first, so the mark is set before any handler of the window runs.
    connect(this, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    // A value put in a field the user is not at shows its first digits: a
    // number cut at the front reads as another number. The field that holds
    // its window's focus keeps the cursor where the editing goes on.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (window()->focusWidget() != this) home(false);
    });
}

NumericField::NumericField(const QString& name, QWidget* parent) : NumericField(parent) {
    setObjectName(name);
}

void NumericField::setKeyFilter(Platform& platform, std::function<QString()> separator, bool allowDecimal,
                                bool allowMinus) {
    platform_ = &platform;
    separator_ = std::move(separator);
    allowDecimal_ = allowDecimal;
    allowMinus_ = allowMinus;
}

void NumericField::clearKeyFilter() {
    platform_ = nullptr;
    separator_ = nullptr;
    allowDecimal_ = false;
    allowMinus_ = false;
}

void NumericField::setMaxLengthOrNone(int maxLength) {
    limit_ = std::max(maxLength, 0);
}

bool NumericField::roomFor(qsizetype count) const {
    return limit_ == 0 || text().size() - selectedText().size() + count <= limit_;
}

void NumericField::keyPressEvent(QKeyEvent* event) {
    // Enter, Up and Down are the field's own only where someone listens; elsewhere
    // (a free-text field) Enter goes on to the window's default command.
    const auto take = [&](void (NumericField::*signal)()) {
        if (!isSignalConnected(QMetaMethod::fromSignal(signal))) return false;
        event->accept();
        Q_EMIT(this->*signal)();
        return true;
    };
    switch (event->key()) {
        case Qt::Key_Up:
            if (take(&NumericField::upPressed)) return;
            break;
        case Qt::Key_Down:
            if (take(&NumericField::downPressed)) return;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (take(&NumericField::enterPressed)) return;
            break;
        default:
            break;
    }
    if (platform_ && event->matches(QKeySequence::Paste)) {
        // The key's control character is judged as any other; the pasted text then passes the rules too.
        filterRefuses(event);
        event->accept();
        pasteFiltered();
        return;
    }
    if (filterRefuses(event)) return;
    // A full field takes no more characters; editing keys and shortcuts go on.
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && typed.at(0).isPrint() && !shortcut && !roomFor(typed.size())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool NumericField::filterRefuses(QKeyEvent* event) {
    if (!platform_) return false;
    const QString typed = event->text();
    if (typed.isEmpty()) return false;
    // Keys that edit or move rather than type, and shortcuts of the window.
    switch (event->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
    }
    // With Ctrl held a key types its control character (Ctrl+C is 3), whatever text the platform reports.
    // Alt or Meta keys that type a character are judged as that character.
    const bool control =
        (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    int code = typed.at(0).unicode();
    if (control && typed.at(0).toUpper() >= QLatin1Char('@') && typed.at(0).toUpper() <= QLatin1Char('_'))
        code = typed.at(0).toUpper().unicode() - '@';

    const QString separator = separator_ ? separator_() : QStringLiteral(".");
    if (FilterNumericKey(code, face_, allowDecimal_, allowMinus_, separator, *platform_) == KeyVerdict::Pass)
        return false;

    if (control || !typed.at(0).isPrint()) {
        // A control character (copy, paste and the like) inserts nothing, so
        // there is nothing to take back: the key keeps its own meaning.
        return false;
    }
    // The refused character never reaches the text; a selection it would have
    // replaced goes all the same, as the user expects of a typed key.
    if (hasSelectedText()) del();
    event->accept();
    return true;
}

void NumericField::insertFiltered(const QString& text) {
    const QString separator = separator_ ? separator_() : QStringLiteral(".");
    for (const QChar c : text) {
        if (FilterNumericKey(c.unicode(), face_, allowDecimal_, allowMinus_, separator, *platform_) ==
            KeyVerdict::Pass) {
            // Backspace, Enter and Escape pass the rules but are no text.
            if (c.isPrint() && roomFor(1)) insert(QString(c));
        } else if (hasSelectedText()) {
            del();
        }
    }
}

void NumericField::pasteFiltered() {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text();
    if (!platform_) {
        const qsizetype kept = QLineEdit::text().size() - selectedText().size();
        insert(limit_ == 0 ? text : text.left(std::max<qsizetype>(limit_ - kept, 0)));
        return;
    }
    insertFiltered(text);
}

void NumericField::inputMethodEvent(QInputMethodEvent* event) {
    if (!platform_ || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition ends as usual; its text goes in as if typed.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    insertFiltered(event->commitString());
    event->accept();
}

void NumericField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (platform_) {
        // The menu's own Paste would skip the key rules.
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste") &&
                action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &NumericField::pasteFiltered);
        }
    }
    menu->popup(event->globalPos());
}

bool NumericField::acceptsDrop(const QMimeData*) const {
    return false;
}

void NumericField::dragEnterEvent(QDragEnterEvent* event) {
    if (platform_ && !acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void NumericField::dragMoveEvent(QDragMoveEvent* event) {
    if (platform_ && !acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void NumericField::dropEvent(QDropEvent* event) {
    if (platform_ && !acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void NumericField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // The focus coming back (the window activated again, a menu or the field's
    // context menu closed) keeps the user's cursor and selection.
    if (!entry_.entered(reason)) return;
    SelectAllText(face_);
    selectOnPress_ = reason == Qt::MouseFocusReason;
}

void NumericField::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnPress_) {
        selectOnPress_ = false;
        holdSelection_ = true;
        SelectAllText(face_);
    }
}

void NumericField::mouseMoveEvent(QMouseEvent* event) {
    // Moving a little while the focusing click is held must not shrink the selection.
    if (holdSelection_) return;
    QLineEdit::mouseMoveEvent(event);
}

void NumericField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    holdSelection_ = false;
}

void NumericField::focusOutEvent(QFocusEvent* event) {
    selectOnPress_ = false;
    holdSelection_ = false;
    QLineEdit::focusOutEvent(event);
    // Left for another control, the field shows its text from the start again;
    // a field that only lends the keyboard keeps its cursor for its return.
    const Qt::FocusReason reason = event->reason();
    entry_.left(reason);
    if (!FocusEntry::onlyLends(reason)) home(false);
}

int NumericField::widthToShow(const QString& text) const {
    const QFontMetrics fm(font());
    // Around the text the line edit keeps one pixel for the cursor, its inner
    // margins and the style's frame.
    constexpr int kInnerMargin = 2;
    const QMargins margins = textMargins();
    const int inner = fm.horizontalAdvance(text) + 1 + 2 * kInnerMargin + margins.left() + margins.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, fm.height()), this).width();
}

void NumericField::setWidthToShow(const QString& sample, int givenAway) {
    widthSample_ = sample;
    widthGivenAway_ = givenAway;
    setFixedWidth(std::max(0, widthToShow(sample) - givenAway));
}

void NumericField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // The room follows the font, which the window may set after the field is made.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) &&
        !widthSample_.isEmpty())
        setFixedWidth(std::max(0, widthToShow(widthSample_) - widthGivenAway_));
}

QString NumericField::Face::text() const {
    return f_.text();
}

void NumericField::Face::setText(const QString& text) {
    f_.setText(text);
}

int NumericField::Face::maxLength() const {
    return f_.limit_;
}

int NumericField::Face::selStart() const {
    return f_.hasSelectedText() ? f_.selectionStart() : f_.cursorPosition();
}

int NumericField::Face::selLength() const {
    return f_.selectionLength();
}

QString NumericField::Face::selectedText() const {
    return f_.selectedText();
}

void NumericField::Face::setSelection(int start, int length) {
    if (length > 0) {
        f_.setSelection(start, length);
    } else {
        f_.deselect();
        f_.setCursorPosition(start);
    }
}

bool NumericField::Face::isVisible() const {
    return f_.isVisible();
}

void NumericField::Face::setFocus() {
    // Already focused fields get no focus-in, yet the stepped text should be selected all the same.
    f_.QWidget::setFocus(Qt::OtherFocusReason);
    SelectAllText(*this);
}

void NumericField::Face::setBackgroundColour(std::uint32_t bgr) {
    QPalette palette = f_.palette();
    palette.setColor(QPalette::Base, colourFromBgr(bgr));
    f_.setPalette(palette);
}
