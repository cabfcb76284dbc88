#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The character and paragraph state of one RTF group, kept small: a deep
// stack of groups holds one per change of state, not one per brace.
struct RtfGroupState {
    bool skip = false; // a destination whose text is not shown
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint16_t halfPoints = 0; // font size in half points; 0: the default font's size
    std::uint8_t ucSkip = 1;      // characters after \uN that stand for it
    int color = 0;                // index in the colour table, 0 automatic

    bool operator==(const RtfGroupState&) const = default;
    // Whether text in both states looks the same.
    bool SameLook(const RtfGroupState& o) const {
        return bold == o.bold && italic == o.italic && underline == o.underline &&
               halfPoints == o.halfPoints && color == o.color;
    }
};

// The states of the open groups. Opening a group only counts it; a group
// gets its own entry once something in it changes the state, so a run of
// unclosed braces costs a few bytes, not a state each.
class RtfGroupStack {
public:
    RtfGroupStack() : m_entries{{RtfGroupState{}, 0}} {}

    const RtfGroupState& Top() const { return m_entries.back().state; }
    // Groups open above the outermost one.
    std::size_t Depth() const { return m_depth; }
    // States held: one more than the groups that changed the state.
    std::size_t EntryCount() const { return m_entries.size(); }

    void Open() {
        Entry& top = m_entries.back();
        if (top.repeats == std::numeric_limits<std::uint32_t>::max())
            m_entries.push_back({top.state, 0});
        else
            ++top.repeats;
        ++m_depth;
    }
    // The outermost group is never closed.
    void Close() {
        if (m_depth == 0)
            return;
        --m_depth;
        if (m_entries.back().repeats > 0)
            --m_entries.back().repeats;
        else
            m_entries.pop_back();
    }
    template <typename Change> void Set(Change change) {
        RtfGroupState next = Top();
        change(next);
        if (next == Top())
            return;
        Entry& top = m_entries.back();
        if (top.repeats == 0) {
            top.state = next;
        } else {
            --top.repeats;
            m_entries.push_back({next, 0});
        }
    }

private:
    struct Entry {
        RtfGroupState state;
        std::uint32_t repeats; // groups opened on top of this one without a change
    };
    std::vector<Entry> m_entries;
    std::size_t m_depth = 0;
};
