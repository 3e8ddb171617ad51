#pragma once
// Plain text work on web addresses.

#include <QString>

// The address's file extension without the dot, or empty text: whatever follows
// the last "." before the first "#". No "." looks for the host's or page's
// type, so "http://example.org" gives "org", which finds no handler.
QString sfnUrlExtension(const QString& address);
