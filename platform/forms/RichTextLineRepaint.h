#pragma once

// The repaint of a rich-text view after a line added at the end of its
// document, and maybe its first line cut: what the view has painted already
// moves up on the backing store by the height of the cut, and only the band
// from the last line that was there before to the view's bottom is painted
// again. Without it the editor paints every visible line again, since all of
// them moved, and learns the document's size again though a full history
// keeps it.
//
// Made just before the edits and finished just after them, before the
// editor's caret is moved: meanwhile the document's layout tells the editor
// nothing. Where the edit is no such line (a cut inside a line, a document
// too short to keep a line that stays, a view not shown), the layout tells
// the editor as ever; where the lines turn out to have moved by a fraction
// of a pixel, finish() tells it what the layout would have: the whole view
// changed.
//
// Thread: the GUI thread.

#include <QSizeF>
#include <QString>

class QTextEdit;

namespace forms {

class RichTextLineRepaint {
public:
    // `cutLength`: the editor characters the cut is to remove from the
    // document's start (0 for none).
    RichTextLineRepaint(QTextEdit* view, int cutLength);
    ~RichTextLineRepaint();
    RichTextLineRepaint(const RichTextLineRepaint&) = delete;
    RichTextLineRepaint& operator=(const RichTextLineRepaint&) = delete;

    void finish();

private:
    bool repaintBand();
    void repaintAll();

    QTextEdit* m_view = nullptr;
    // Whether the edit is such a line: the layout's signals wait meanwhile.
    bool m_lineEdit = false;
    bool m_wasBlocked = false;
    bool m_finished = false;
    int m_cutLength = 0;
    QSizeF m_documentSize;
    // The last line before the added one, where it stood and what it read.
    int m_keptPosition = -1;
    QString m_keptText;
    qreal m_keptTop = 0;
};

} // namespace forms
