/*
 * Fixes the behaviour of three path helpers on "/"-separated strings: adding a trailing separator,
 * taking the parent folder, and naming a folder beside the last one, including empty, root-only
 * and relative paths.
 */
#include <gtest/gtest.h>

#include "system/folder_paths.h"

namespace {

TEST(FolderPaths, AppendSeparator) {
    // An empty path stays empty, and a path that already ends in the separator gets no second one.
    EXPECT_EQ(sfnAppendSeparator("", "/"), "");
    EXPECT_EQ(sfnAppendSeparator("/", "/"), "/");
    EXPECT_EQ(sfnAppendSeparator("/opt/lacetrove", "/"), "/opt/lacetrove/");
    EXPECT_EQ(sfnAppendSeparator("/opt/lacetrove/", "/"), "/opt/lacetrove/");
}

TEST(FolderPaths, ParentFolder) {
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {{"/opt/lacetrove/bin/", "/opt/lacetrove/"},
                 {"/opt/lacetrove/bin", "/opt/lacetrove/"},
                 {"/opt/", "/"},
                 {"/", ""},
                 {"bin", ""},
                 {"", ""},
                 {"a/b", "a/"}};
    // A trailing separator is dropped before the parent is taken, and a path with no separator
    // left has an empty parent, as "/" and "bin" show.
    for (const auto& c : cases)
        EXPECT_EQ(sfnParentFolder(QString::fromLatin1(c.path), "/"), QString::fromLatin1(c.parent)) << c.path;
}

TEST(FolderPaths, SiblingFolderLiesBesideTheLastFolder) {
    EXPECT_EQ(sfnSiblingFolder("/opt/lacetrove/bin/", "resources"), "/opt/lacetrove/resources/");
    EXPECT_EQ(sfnSiblingFolder("/opt/lacetrove/bin", "resources"), "/opt/lacetrove/resources/");
    EXPECT_EQ(sfnSiblingFolder("/bin/", "resources"), "/resources/");
    // A program folder at the root has no parent: the result is relative.
    EXPECT_EQ(sfnSiblingFolder("/", "resources"), "resources/");
    // A name that already ends in "/" gets no second separator.
    EXPECT_EQ(sfnSiblingFolder("/opt/lacetrove/bin/", "resources/"), "/opt/lacetrove/resources/");
}

}  // namespace
