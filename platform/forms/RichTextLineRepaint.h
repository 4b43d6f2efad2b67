#pragma once

// The repaint of a rich-text view after a line added at the end of its
// document, and maybe its first line cut: what the view has painted already
// moves on the backing store by as much as the lines moved, and only the band
// from the last line that was there before to the view's bottom is painted
// again. Without it the view paints every line it shows again, since all of
// them moved.
//
// Made just before the edits and finished just after them, before the view's
// caret is moved: meanwhile the document's layout tells the view nothing.
// Where the edit is no such line (a cut inside a line, a view not shown) the
// layout tells the view as ever; where the lines it showed turn out not to have moved
// alike, by whole pixels, finish() tells it what the layout would have: the
// whole view changed.
//
// Thread: the GUI thread.

#include <QSizeF>
#include <QString>

#include <vector>

namespace forms {

class RichTextEdit;

class RichTextLineRepaint {
public:
    // `cutLength`: the editor characters the cut is to remove from the
    // document's start (0 for none).
    RichTextLineRepaint(RichTextEdit* view, int cutLength);
    ~RichTextLineRepaint();
    RichTextLineRepaint(const RichTextLineRepaint&) = delete;
    RichTextLineRepaint& operator=(const RichTextLineRepaint&) = delete;

    void finish();

private:
    // A line the view showed before the edit that the edit keeps.
    struct ShownLine {
        int position;
        QString text;
        qreal top;
    };

    bool repaintBand();
    void repaintAll();

    RichTextEdit* m_view = nullptr;
    // Whether the edit is such a line: the layout's signals wait meanwhile.
    bool m_lineEdit = false;
    bool m_wasBlocked = false;
    bool m_finished = false;
    int m_cutLength = 0;
    QSizeF m_documentSize;
    std::vector<ShownLine> m_shown;
};

} // namespace forms
