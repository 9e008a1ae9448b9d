/*
 * Builds two layouts of audio controls, a strip and a stack, from the same button, slider and rate
 * menu. The controls keep no playback state: their bindings read the player's properties, and
 * input goes back through options.toggle, seek and setRate. Since one player can serve several
 * controls, loading, playing and the position are shown only where the player's key matches this
 * control's.
 */
#include "Screens/Shared/AudioPlayerStrip.h"

#include "Design/Kit.h"
#include "Services/Sound/DesktopAudioPlayer.h"

#include <cmath>

using namespace ui;

namespace {

constexpr double rates[] = {1, 1.25, 1.5, 2};

/// Whether the player holds this control's audio, loaded or being loaded.
bool holds(DesktopAudioPlayer *player, const AudioPlayerOptions &options)
{
    // An empty key matches nothing, so a control whose own key is empty too does not count as
    // held.
    const QString key = player->currentKey;
    return !key.isEmpty() && key == options.key();
}

/// A whole rate keeps one decimal in the menu ("1.0x", "2.0x"), so that the items line up.
QString rateItem(double rate)
{
    return rate == std::floor(rate) ? u"%1.0x"_s.arg(rate) : u"%1x"_s.arg(rate);
}

View playButton(DesktopAudioPlayer *player, const AudioPlayerOptions &options, bool brand)
{
    const Flag loading = [=] { return player->loading.value() && holds(player, options); };
    const Flag playing = [=] { return player->playing.value() && holds(player, options); };
    // Loading is asked first, so audio that is both loading and playing reads "Loading…"; the
    // button is disabled for as long.
    const Text title = [=] {
        if (loading())
            return text("加载音频…", "Loading…")();
        return playing() ? options.pause() : options.play();
    };
    const Text symbol = either(playing, u"pause.fill"_s, u"play.fill"_s);
    const View button = brand ? brandButton(title, symbol) : primaryButton(title, symbol);
    return button.onClick(options.toggle).disabled(loading);
}

View rateMenu(DesktopAudioPlayer *player)
{
    const auto items = [=] {
        QList<MenuItem> entries;
        for (const double rate : rates) {
            // The four rates are exact in binary, so comparing doubles with == needs no tolerance.
            entries.append({.title = rateItem(rate),
                .action = [=] { player->setRate(rate); },
                .checked = player->rate.value() == rate});
        }
        return entries;
    };
    return label([=] { return playbackRateLabel(player->rate); })
        .font(Theme::Type::footnote, Weight::Semibold)
        .monospacedDigits()
        .color(Theme::ink)
        .padding(Theme::Space::small, Theme::Space::tight)
        .background(Theme::surface.onHover(Theme::subtle), capsule)
        .border(Theme::border, 1, capsule)
        .menu(items)
        .help(text("播放速度", "Playback Speed"));
}

/// The slider runs over the fraction played, so that its ends stay put while the length becomes known.
View seekSlider(DesktopAudioPlayer *player)
{
    // The slider's value is a fraction: 30 of 120 stands at 0.25, and dragging to 0.5 seeks to 60.
    // The tiny floor keeps the division defined while the duration is 0.
    const Binding<double> played{[=] { return player->currentTime.value() / std::max(player->duration.value(), 1e-9); },
        [=](double fraction) { player->seek(fraction * player->duration.value()); }};
    // The fraction is ignored, since the spoken position comes from the times themselves.
    const auto spoken = [=](double) { return spokenPosition(player->currentTime, player->duration); };
    return slider(played, {.maximum = 1, .name = text("播放位置", "Playback Position"), .spoken = spoken});
}

View times(View content)
{
    return content.font(Theme::Type::footnote).monospacedDigits().color(Theme::muted);
}

Flag showsPosition(DesktopAudioPlayer *player, const AudioPlayerOptions &options)
{
    // A length of 0 leaves options.idle in place, even once the player holds this audio.
    return [=] { return player->duration.value() > 0 && holds(player, options); };
}

} // namespace

View audioPlayerStrip(DesktopAudioPlayer *player, AudioPlayerOptions options)
{
    const Text elapsedOfTotal = [=] {
        return formatAudioTime(player->currentTime) + u" / "_s + formatAudioTime(player->duration);
    };
    const View bar = seekSlider(player).minWidth(Theme::Size::seekBar);
    // With widestSlider at 0 the slider fills the row; a positive value caps it.
    const View position = row({
        options.widestSlider > 0 ? bar.maxWidth(options.widestSlider) : bar.fillWidth(),
        times(label(elapsedOfTotal)).fixedWidth(),
    });
    const View content = row({
        playButton(player, options, false),
        when(showsPosition(player, options), position.spacing(Theme::Space::control), options.idle).fillWidth(),
        options.rateMenu ? rateMenu(player) : View(),
    });
    return content.spacing(Theme::Space::medium);
}

View audioPlayerStack(DesktopAudioPlayer *player, AudioPlayerOptions options)
{
    const View timeRow = row({
        label([=] { return formatAudioTime(player->currentTime); }),
        spacer(),
        label([=] { return formatAudioTime(player->duration); }),
    });
    const View position = column({seekSlider(player), times(timeRow)});
    const View controls = row({playButton(player, options, true), options.rateMenu ? rateMenu(player) : View()});
    const View content = column({
        controls.spacing(Theme::Space::medium),
        when(showsPosition(player, options), position.spacing(Theme::Space::snug), options.idle),
        noticeLine(player->error, Theme::Type::small),
    });
    return content.spacing(Theme::Space::large).align(Align::Center);
}

QString spokenPosition(double elapsed, double total)
{
    // Written as a negation so that NaN counts as an unknown length too, which total <= 0 would
    // let through.
    if (!(total > 0))
        return formatAudioTime(elapsed);
    return text("%1，共 %2", "%1 of %2").arg(formatAudioTime(elapsed), formatAudioTime(total))();
}

QString playbackRateLabel(double rate)
{
    // QString::number drops trailing zeros, so 2 gives "2x" here where rateItem gives "2.0x".
    return QString::number(rate) + u'x';
}
