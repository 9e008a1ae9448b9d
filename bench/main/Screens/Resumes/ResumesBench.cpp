/*
 * Times keys typed at the end of a resume of 45,000 characters, with the editor in split view. The
 * resume is created through the service, opened by clicks as a user would, and its editor is then
 * found by the text it starts with.
 */
#include "Core/Json.h"
#include "Core/TextRules.h"
#include "Domain/Resume.h"
#include "support/ApplicationFixture.h"
#include "support/Measure.h"
#include "support/Typing.h"

#include <QTextEdit>

namespace {

constexpr qsizetype resumeCharacters = 45'000;
constexpr int keys = 200;
constexpr double frameMilliseconds = 16;

const QString section = uR"(## 项目 %1 · Payments platform

- Cut the settlement run from **40 to 6 minutes** by batching ledger writes; 结算批处理提速。
- Led three engineers through the move to an event queue, with `idempotency keys` on every request.

)"_s;

QString longResume()
{
    QString content = u"# Nora Whitfield\n\n"_s;
    // The length is measured by characterCount() and cut by firstCharacters(), not by
    // QString::size(). Whole sections are added until the limit is reached, and the surplus is cut
    // off.
    for (int number = 1; characterCount(content) < resumeCharacters; ++number)
        content += section.arg(number);
    return firstCharacters(content, resumeCharacters);
}

} // namespace

SCENARIO(ResumesTypeInALongResume)
{
    ApplicationFixture page;
    const ContentInput resume{.title = u"Long CV"_s, .content = longResume()};
    // Created before the section is opened, so that the list already contains it when "Long CV" is
    // clicked.
    page.service.call(page.service.account, "POST", "/api/resumes", json::encode(resume).toStdString());
    page.app.section = WorkspaceSection::resumes;
    page.window.click("Long CV");
    page.window.click("Split");

    QTextEdit *editor = nullptr;
    if (!waitUntil([&] {
            for (QTextEdit *found : page.window.window().findChildren<QTextEdit *>()) {
                if (found->toPlainText().startsWith(u"# Nora Whitfield"))
                    editor = found;
            }
            return editor != nullptr;
        }))
        throw std::runtime_error("The resume did not open.");
    editor->setFocus();
    // The keys have to land at the very end: the check after the loop expects the text to end in
    // 200 times "a".
    editor->moveCursor(QTextCursor::End);

    const StallMeter meter;
    QList<double> echoes;
    for (int key = 0; key < keys; ++key) {
        echoes.append(millisecondsToEchoKey());
        // The pause lets work that a key has put off run between keys, where the stall meter still
        // sees it.
        passTime(30ms);
    }
    if (!page.window.shows(u"Updated"_s) || !editor->toPlainText().endsWith(QString(keys, u'a')))
        throw std::runtime_error("The keys did not arrive.");
    report("Resumes: a key in the split editor of 45,000 characters, p99", percentile(echoes, 0.99), frameMilliseconds,
        "ms");
    report("Resumes: longest stall while typing there", meter.longestMilliseconds(), frameMilliseconds * 2, "ms");
}
