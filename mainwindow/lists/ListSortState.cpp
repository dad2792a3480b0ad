/*
 * Computes the next sort state from a header click; a different column always restarts at
 * ascending.
 */
#include "mainwindow/lists/ListSortState.h"

ListSortState ListSortState::Clicked(int clicked) const
{
    ListSortState next;
    next.column = clicked;
    if (order == Unsorted || clicked != column)
        next.order = Ascending;
    else
        next.order = order == Ascending ? Descending : Unsorted;
    return next;
}
