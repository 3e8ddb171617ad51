#pragma once
// The settings file: a plain INI file read with the profile rules (first
// matching section, section and key names without regard to case, values
// trimmed and cut to 49 characters) and written by editing only the line of the
// value written, so every other byte of the file stays as it was.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

// One load of a settings file. The bytes are read once when the object is
// made; every read is answered from them, and writes edit them line by line.
// `set` changes the loaded bytes only; `save` puts them on disk with one write.
// Make the object where the file is used (a window's start-up or close): when
// the file changed on disk since the load, `save` loads it again and repeats
// this object's edits on the new bytes, so no other writer's values are lost.
class IniFile {
  public:
    enum class State { Missing, Loaded, Unreadable };

    explicit IniFile(QString path);
    // Bytes the caller read itself, standing for the file at path as loaded.
    // A save starts over from the disk when the file exists there.
    IniFile(QString path, QByteArray loaded);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return path_; }
    State state() const { return state_; }
    const QByteArray& bytes() const { return data_; }

    // At most 49 characters, trimmed of blanks; the default (cut and trimmed the
    // same way) when the file, the section or the key is missing; empty text for
    // a key that is present with an empty value.
    QString read(const QString& section, const QString& key, const QString& defaultValue) const;

    // Sets key=value in the loaded bytes: the value of the first matching key
    // of the first matching section is replaced; else one line is added after
    // the section's last key; else the section with its line goes at the end.
    // Added lines take the line end of the line beside them (LF in a new file).
    // False for names or values that cannot stand in the file (line breaks,
    // NUL, "=" in a key, "]" in a section) or when the file could not be read.
    bool set(const QString& section, const QString& key, const QString& value);

    // Writes the edits since the last save. Nothing to write is success. An
    // existing file that could not be read is never written; a file without
    // any write permission bit is never written and its mode never changed.
    bool save();

    // set + save.
    bool write(const QString& section, const QString& key, const QString& value);

  private:
    struct Section;
    struct Edit {
        QString section, key, value;
    };

    void load();
    void indexSections();
    int sectionIndex(const QByteArray& folded) const;  // the first of that name, or -1
    void indexKeys(const Section& s) const;
    qsizetype findKeyLine(const Section& s, const QByteArray& foldedKey) const;
    void apply(const Edit& e);
    void appendSection(const Edit& e);
    QByteArray lineEndBefore(qsizetype pos) const;
    void replace(int section, qsizetype pos, qsizetype removed, const QByteArray& text);
    bool changedOnDisk() const;
    bool writeToDisk();

    QString path_;
    State state_ = State::Missing;
    QByteArray data_;
    std::vector<Section> sections_;                // in file order
    mutable QHash<QByteArray, int> sectionFound_;  // names asked for so far
    std::vector<Edit> pending_;
    qsizetype firstChanged_ = -1;  // lowest byte changed since the last save
    qint64 loadedSize_ = -1;
    QDateTime loadedTime_;
};

// The profile routines, one load per call. Prefer an IniFile where a window
// reads or writes several keys.
QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& file);

// Creates file, section and key as needed. False when nothing could be written;
// a failed write leaves the file as it was.
bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& file);
