#pragma once

// The caller grid's header row: each heading in its column's font, cut with
// an ellipsis where the column is too narrow for it, so that a long heading
// shows that it goes on instead of losing both ends to the column's edges.
//
// Thread: the GUI thread.

#include <QHeaderView>

namespace forms {

class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace forms
