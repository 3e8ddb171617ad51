#pragma once
// The parts library: one SQLite file (parts.sqlite beside lacetrov.ini).
// Every change is one transaction; a damaged file is never replaced or deleted.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "parts/part.h"

enum class LibraryState {
    Closed,  // not opened, or it could not be opened: message() says why
    ReadWrite,
    ReadOnly,  // a newer program's file, or a damaged file opened read-only: message() says why
};

// ok false: nothing changed, message is what the builder is told.
struct PartsResult {
    bool ok = true;
    QString message{};
};

struct ImportCounts {
    int added = 0;
    int changed = 0;
    int unchanged = 0;
};

class PartsLibrary {
  public:
    explicit PartsLibrary(const QString& filePath);  // no file access yet
    ~PartsLibrary();
    PartsLibrary(const PartsLibrary&) = delete;
    PartsLibrary& operator=(const PartsLibrary&) = delete;

    // Opens the file, creating an empty library when there is none; upgrades an
    // older schema in one transaction; opens a newer one read-only.
    LibraryState open();
    // After the builder agreed: opens a damaged file read-only where SQLite can read it.
    LibraryState openReadOnly();
    bool canOfferReadOnly() const;  // open() failed on a file SQLite may still read
    void close();

    LibraryState state() const;
    QString message() const;  // why it is read-only or closed, in a few words; empty when all is well
    QString details() const;  // SQLite's own words behind message(), where they were cut short
    QString filePath() const;

    // Another program holding the file is waited for about 2 s at most; then
    // nothing waits again until the file can be read. This runs now and then
    // while waiting, so that the window paints.
    void setWhileWaiting(std::function<void()> step);
    // The last look at the file found it held by another program: nothing could
    // be read, and the lists are the parts as last read.
    bool held() const;
    // Reads the file again where it changed; refused while the file cannot be
    // read now, the parts staying as last read.
    PartsResult reread();
    // What keeps the lists from being the parts as they are in the file: the
    // file held, or rows that did not read back whole. Empty when they are.
    QString readProblem() const;

    // Sorted by name (case-insensitive); filter matches any part of the name or
    // the note, case-insensitive; empty filter: all.
    QList<RimPart> rims(const QString& filter = {}) const;
    QList<HubPart> hubs(const QString& filter = {}) const;
    QList<SpokePart> spokes(const QString& filter = {}) const;
    // The places in the list rims(), hubs() or spokes() gave last of the parts
    // the filter matches, in order; the file is not read again.
    QList<qsizetype> found(PartKind kind, const QString& filter) const;
    bool contains(PartKind kind, const QString& name) const;

    // Adds, or replaces the part of the same name.
    PartsResult put(const RimPart& part);
    PartsResult put(const HubPart& part);
    PartsResult put(const SpokePart& part);
    PartsResult rename(PartKind kind, const QString& from, const QString& to);
    PartsResult remove(PartKind kind, const QString& name);

    // CSV exchange: what an import would do, and doing it in one transaction.
    ImportCounts compare(const QList<RimPart>& parts) const;
    ImportCounts compare(const QList<HubPart>& parts) const;
    ImportCounts compare(const QList<SpokePart>& parts) const;
    PartsResult putAll(const QList<RimPart>& parts);
    PartsResult putAll(const QList<HubPart>& parts);
    PartsResult putAll(const QList<SpokePart>& parts);

  private:
    struct Data;
    std::unique_ptr<Data> d_;
};
