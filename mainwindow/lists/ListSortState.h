#pragma once

// The sort state of one list view: what a click on a column header makes of it. Three
// clicks on one header give ascending, descending and unsorted order in turn.
class ListSortState {
public:
    enum Order { Unsorted, Ascending, Descending };

    // The state after a click on column; the clicked column becomes the sort column also
    // when the new order is unsorted.
    ListSortState Clicked(int column) const;

    Order order = Unsorted;
    int column = 0;
};
