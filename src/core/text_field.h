#pragma once
// What the editing rules need of a text field; the desktop layer gives each
// numeric field this face, tests give a plain one.

#include <QString>
#include <cstdint>

class TextField {
  public:
    virtual ~TextField() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int maxLength() const = 0;  // 0: no limit
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual QString selectedText() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual bool isVisible() const = 0;
    virtual void setFocus() = 0;
    // Set by the field itself whenever its text changes, read and cleared by the couplings.
    virtual bool changedMark() const = 0;
    virtual void setChangedMark(bool mark) = 0;
    // 0x00BBGGRR
    virtual void setBackgroundColour(std::uint32_t bgr) = 0;
};
