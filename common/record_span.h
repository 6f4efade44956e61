// Where a field lies in a fixed-width record: the offset of its first character and its
// width. The records of birthform (SCREEN.DAT) and its city file (OUTFLE) are laid out so.
#pragma once

namespace suite {

struct Span {
    int offset;
    int width;
};

}  // namespace suite
