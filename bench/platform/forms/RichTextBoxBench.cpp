// The chat box's share of a lone chat line: a shown rich-text box that
// keeps 50 lines, as the chat history does, takes a line's cut and its add;
// an iteration applies them and paints what changed. Its CPU time is the GUI
// thread's per line; run under callgrind, it counts a line's instructions,
// a figure that a busy machine does not blur.

#include "platform/forms/Color.h"
#include "platform/forms/Form.h"
#include "platform/forms/RichTextBox.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int HistoryLines = 50;

class ChatBoxForm final : public forms::Form {
public:
    ChatBoxForm()
        : Form(QStringLiteral("frmChatBox"))
    {
    }

    forms::RichTextBox history{*this, QStringLiteral("MessageWindow")};

protected:
    void design() override { history.move(60, 30, 6060, 900); }
};

void addChatLine(forms::RichTextBox& history, int n)
{
    const bool urgent = n % 7 == 0;
    const QString line = urgent ? QStringLiteral("desk %1> URGENT!!! line %1\r\n")
                                : QStringLiteral("desk %1> line %1\r\n");
    history.appendText(line.arg(n), urgent,
                       urgent ? forms::RGB(255, 0, 0) : forms::RGB(0, 0, 128));
}

void paintWhatChanged()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void LoneChatBoxLine(benchmark::State& state)
{
    ChatBoxForm form;
    form.show();
    for (int n = 0; n < HistoryLines; ++n)
        addChatLine(form.history, n);
    form.history.applyPendingEdits();
    paintWhatChanged();
    int n = HistoryLines;
    for (auto _ : state) {
        form.history.cutFirstLine();
        addChatLine(form.history, n++);
        form.history.applyPendingEdits();
        paintWhatChanged();
    }
    form.unload();
}

} // namespace

BENCHMARK(LoneChatBoxLine)->Iterations(2000)->Unit(benchmark::kMicrosecond);
