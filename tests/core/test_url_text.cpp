#include <gtest/gtest.h>

#include "core/url_text.h"

TEST(UrlExtension, TakesTheTextAfterTheLastDotBeforeTheFirstHash) {
    struct Case {
        const char* address;
        const char* extension;
    };
    const Case cases[] = {
        {"file:///opt/lacetrove/resources/web/index.html", "html"},
        {"http://example.org/index.html#top", "html"},
        {"http://example.org/index.html#top.section", "html"},  // only the first "#" counts
        {"readme", ""},
        {"", ""},
        {"http://www.example.org", "org"},  // the host's last dot, as no page follows
        {"http://example.org/page.", ""},
        {"#anchor.html", ""},
        {"archive.tar.gz", "gz"},
        {"http://example.org/a.b/page", "b/page"},  // text after the last dot, folders included
        {"C:\\Wheels\\Road.SPK", "SPK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sfnUrlExtension(QString::fromUtf8(c.address)), QString::fromUtf8(c.extension)) << c.address;
}
