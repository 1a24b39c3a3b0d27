#include "core/handles.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HandleTable, RefusesStaleAndForeignHandles) {
    int object = 0;
    WORD h = InsertHandle(ObjectKind::Brush, &object);
    ASSERT_NE(h, 0);
    EXPECT_EQ(FindHandle(h, ObjectKind::Brush), &object);
    EXPECT_EQ(FindHandle(h, ObjectKind::Bitmap), nullptr);  // foreign kind
    EXPECT_EQ(FindHandle(0, ObjectKind::Brush), nullptr);
    RemoveHandle(h);
    EXPECT_EQ(FindHandle(h, ObjectKind::Brush), nullptr);  // stale
    EXPECT_EQ(HandleKind(h), ObjectKind::None);
    WORD next = InsertHandle(ObjectKind::Brush, &object);
    EXPECT_NE(next, h);  // a freed value is not handed out again at once
    RemoveHandle(next);
}

}  // namespace
}  // namespace platform
