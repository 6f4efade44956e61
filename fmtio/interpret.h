// Format control, shared by the output, the plans' recording and the input. Private to
// the engine.
#pragma once

#include <cstdint>

#include "fmtio/fmtio.h"
#include "fmtio/program.h"

namespace fmtio::detail {

// Format control: left to right, items taken by the data descriptors, groups repeated,
// and at the closing parenthesis with items left, a new record and reversion to the last
// top-level group (or the start) with its repeat count. When the items run out, control
// stops at the next data descriptor or at the end of the format.
template <class Mode>
inline void interpret(const Format::Program& p, const ItemList& items, Mode& m) {
    struct Frame {
        std::uint32_t open;
        std::uint32_t left;
    };
    Frame stack[20];
    int sp = 0;
    const std::size_t n = items.size();
    std::size_t k = 0;
    bool took = false;  // an item was transferred since the start or the last reversion
    const Node* nodes = p.nodes.data();
    std::uint32_t pc = 0;
    for (;;) {
        const Node& nd = nodes[pc];
        switch (nd.op) {
            case Op::Int:
            case Op::Fixed:
            case Op::Exp:
            case Op::DExp:
            case Op::Alpha:
                for (unsigned r = 0; r < nd.repeat; ++r) {
                    if (k == n) return m.finish();
                    m.data(nd, items[k++]);
                    took = true;
                }
                ++pc;
                break;
            case Op::Skip:
                m.skip(nd.w);
                ++pc;
                break;
            case Op::Text:
                m.text(p.literals.data() + nd.a, nd.b);
                ++pc;
                break;
            case Op::Slash:
                for (unsigned r = 0; r < nd.repeat; ++r) m.next_record();
                ++pc;
                break;
            case Op::Open:
                stack[sp++] = Frame{pc, nd.repeat};
                ++pc;
                break;
            case Op::Close:
                if (--stack[sp - 1].left > 0) {
                    pc = stack[sp - 1].open + 1;
                } else {
                    --sp;
                    ++pc;
                }
                break;
            case Op::End:
                if (k == n) return m.finish();
                if (!took) m.no_descriptor();  // items left but nothing to take them
                took = false;
                m.next_record();
                pc = p.reversion;
                sp = 0;
                break;
        }
    }
}

}  // namespace fmtio::detail
