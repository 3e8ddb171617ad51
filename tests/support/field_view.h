#pragma once
// What of its text a line edit shows, seen as the user sees it: the field is
// painted with its cursor moved to the start or the end of the text, and a
// field that has to scroll to show that place looks different there.

#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QStringList>

// The field painted as it is now.
inline QImage FieldPicture(QLineEdit* field) {
    return field->grab().toImage();
}

// The field painted with its cursor at `position`; the cursor goes back afterwards.
inline QImage FieldPictureWithCursorAt(QLineEdit* field, int position) {
    const int was = field->cursorPosition();
    field->setCursorPosition(position);
    const QImage picture = FieldPicture(field);
    field->setCursorPosition(was);
    return picture;
}

// The first character shows: taking the cursor to the start scrolls nothing.
inline bool ShowsStart(QLineEdit* field) {
    const QImage now = FieldPicture(field);
    return now == FieldPictureWithCursorAt(field, 0);
}

// The whole text shows: the field looks the same with its cursor at either end.
inline bool ShowsWhole(QLineEdit* field) {
    return ShowsStart(field) &&
           FieldPictureWithCursorAt(field, 0) == FieldPictureWithCursorAt(field, int(field->text().size()));
}

// Puts `usual` and then `longer` into each field, as a design file, a drop or
// another window does, and names the fields that cut them: `usual` must show
// whole, `longer` from its first character.
inline QStringList FieldsCuttingValues(const QList<QLineEdit*>& fields, const QString& usual,
                                       const QString& longer) {
    QStringList cut;
    for (QLineEdit* f : fields) {
        f->setText(usual);
        if (!ShowsWhole(f)) cut << f->objectName() + QStringLiteral(": ") + usual;
        f->setText(longer);
        if (!ShowsStart(f)) cut << f->objectName() + QStringLiteral(": ") + longer;
    }
    return cut;
}
