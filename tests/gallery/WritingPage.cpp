/*
 * Shows a long Markdown answer beside a column of composers. The answer is put together once, at
 * start-up, from a text in two languages and a code sample common to both. The first composer is
 * live: submitting it replaces the Markdown shown above it, while the others only display a state.
 */
#include "Gallery.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

// Has to stay above answer, which reads it during start-up: constants in one file are initialized
// from top to bottom. The line break at its start puts the fence on a line of its own, since %1
// directly follows the heading's text.
const QString codeSample = R"(
```python
def allow(self, now):
    self.tokens = min(self.limit, self.tokens + (now - self.last) * self.rate)  # refill first
    return self.tokens >= 1
```
)";

// Edge cases to keep when editing: a numbered list that runs from 9 to 10, a table row one cell
// short, raw HTML, and a table too wide for its space.
const Phrase answer = text(R"(# 设计一个限流器
**重点：**先确认*限流目标*，再看 `allow(now)` 的返回值，详见[笔记](https://example.com)。<b>HTML</b> 按~~标记~~文字显示 🎯
## 回答思路
- 每个调用方一个令牌桶，请求到达时再补充，空闲的调用方不占用任何计算资源，也不需要定时任务
- 用 Redis 保存计数，吞吐提升**50%**以上
9. 澄清需求
10. 画出结构
> 在面试官追问之前，主动说出取舍。
---
### 代码%1
| 方案 | 内存 | 突发流量 |
|---|---|---|
| 令牌桶 | 固定 | **允许** |
| 滑动日志 | 线性 |

| 方案 | 说明 |
|---|---|
| 令牌桶 | 这一段说明很长，使表格比它得到的空间更宽，因此可以左右滚动查看其余内容 |)",
    R"(# Designing a rate limiter
Start with the **requirements**: whether *bursts* are allowed, and what `allow(now)` returns. See [the notes](https://example.com). Raw <b>HTML</b> stays ~~markup~~ text 🎯
## The outline
- Keep one bucket a caller, refilled when a request arrives, so that idle callers cost nothing
- Say what happens when the store is down
9. Clarify
10. Sketch
> Name the trade-off before the interviewer asks for it.
---
### Code%1
| Approach | Memory | Bursts |
|---|---|---|
| Token bucket | constant | **allowed** |
| Sliding log | linear |

| Approach | Notes |
|---|---|
| Token bucket | A long remark that makes this table wider than the room it has been given |)")
                          .arg(codeSample);

View boxedComposer(Binding<QString> draft, ComposerOptions options)
{
    // These two settings replace whatever the caller passed; the others, such as onSubmit and
    // isDisabled, go through unchanged.
    options.placeholder = text("输入 Markdown，按回车预览…", "Type Markdown and press Return to see it…");
    options.maxHeight = 100;
    return composer(std::move(draft), std::move(options)).padding(12, 8).desktopCard(14);
}

View composers()
{
    const State<QString> draft;
    // Starts with a fence that is never closed, as in an answer that is still arriving.
    const State<QString> sent("```js\nconst unclosed = 'a fence that is still streaming';");
    // The draft is copied before it is cleared; the other way round, the preview would receive
    // empty text.
    const Action send = [=] {
        sent.set(draft());
        draft.set({});
    };
    return column({
                      markdown(sent, 13),
                      boxedComposer(draft, {.onSubmit = send}),
                      boxedComposer(State<QString>("It grows with its text.\n随内容增高。"), {}),
                      boxedComposer(State<QString>(QString("Then it scrolls. ").repeated(40)), {}),
                      boxedComposer(State<QString>("Disabled"), {.isDisabled = true}),
                  })
        .spacing(16);
}

} // namespace

View writingPage()
{
    return scroll(row({markdown(answer).padding(20).desktopCard(14), composers()})
            .align(Align::Top)
            .spacing(16)
            .padding(24, 8, 24, 24));
}
