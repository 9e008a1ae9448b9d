#include "Screens/Viewer/AudioPreview.h"

#include "Design/Kit.h"
#include "Services/Sound/DesktopAudioPlayer.h"

using namespace ui;

namespace {

constexpr double speeds[] = {1, 1.25, 1.5, 2};

View playButton(DesktopAudioPlayer *player, const QString &path)
{
    return brandButton([=] { return (player->playing ? text("暂停", "Pause") : text("播放", "Play"))(); },
        either(player->playing, u"pause.fill"_s, u"play.fill"_s))
        .onClick([=] { player->toggle(path); });
}

QList<MenuItem> speedItems(DesktopAudioPlayer *player)
{
    QList<MenuItem> items;
    for (const double speed : speeds) {
        items.append({
            .title = (speed == std::floor(speed) ? u"%1.0x"_s : u"%1x"_s).arg(speed),
            .action = [=] { player->setRate(speed); },
            .checked = player->rate == speed,
        });
    }
    return items;
}

View speedMenu(DesktopAudioPlayer *player)
{
    return label([=] { return u"%1x"_s.arg(player->rate.value()); })
        .font(Theme::Type::small, Weight::Semibold)
        .monospacedDigits()
        .color(Theme::ink)
        .padding(10, 6)
        .background(Theme::subtle.onHover(Theme::selectedNav), capsule)
        .menu([=] { return speedItems(player); })
        .help(text("播放速度", "Playback Speed"));
}

View progress(DesktopAudioPlayer *player, double duration)
{
    const Binding<double> position(player->currentTime, [=](double seconds) { player->seek(seconds); });
    return column({
                      slider(position, {.maximum = duration, .name = text("播放进度", "Playback Position")}),
                      row({
                              label([=] { return formatAudioTime(player->currentTime); }),
                              spacer(),
                              label(formatAudioTime(duration)),
                          })
                          .font(Theme::Type::footnote)
                          .monospacedDigits()
                          .color(Theme::muted),
                  })
        .spacing(6);
}

} // namespace

View plexoraAudioPreviewView(QString path, QString title)
{
    return [=] {
        const auto owner = std::make_shared<DesktopAudioPlayer>();
        DesktopAudioPlayer *player = owner.get();
        return column({
                          emptyIllustration(DesktopEmptyArtwork::audio, 120),
                          label(title).font(Theme::Type::title3, Weight::Semibold).color(Theme::ink).lineLimit(2),
                          row({playButton(player, path), speedMenu(player)}).spacing(12),
                          switchOn(player->duration,
                              [=](double duration) { return duration > 0 ? progress(player, duration) : View(); }),
                          noticeLine(player->error, 12),
                      })
            .align(Align::Center)
            .textAlign(Align::Center)
            .spacing(16)
            .padding(28)
            .maxWidth(440, Align::Center)
            .desktopCard(Theme::Radius::large)
            .padding(20)
            .fill()
            .owning(owner);
    };
}
