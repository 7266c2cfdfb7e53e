// A stable sort that needs no buffer. The frame's draw lists are short and nearly in order from
// one frame to the next, and std::stable_sort would allocate its temporary buffer every call.
#pragma once

#include <iterator>
#include <utility>

template <typename Iterator, typename Less> void InsertionSort(Iterator first, Iterator last, Less less)
{
    if (first == last) return;
    for (Iterator next = std::next(first); next != last; ++next)
    {
        auto value = std::move(*next);
        Iterator hole = next;
        for (; hole != first && less(value, *std::prev(hole)); --hole)
            *hole = std::move(*std::prev(hole));
        *hole = std::move(value);
    }
}
