/*
 * Builds a centred card with an illustration, the title and the playback controls for one audio
 * file. The view owns the player, and the controls reach it through a plain pointer.
 */
#include "Screens/Viewer/AudioPreview.h"

#include "Design/Kit.h"
#include "Screens/Shared/AudioPlayerStrip.h"
#include "Services/Sound/DesktopAudioPlayer.h"

using namespace ui;

View plexoraAudioPreviewView(QString path, QString title)
{
    return [=] {
        // `owning(owner)` at the end of the chain ties the player's life to the view. Without it
        // the last shared pointer would go when this function returns, leaving the controls with a
        // dangling pointer.
        const auto owner = std::make_shared<DesktopAudioPlayer>();
        DesktopAudioPlayer *player = owner.get();
        const View controls = audioPlayerStack(player,
            {.key = [=] { return DesktopAudioPlayer::fileKey(path); }, .toggle = [=] { player->toggle(path); }});
        return column({
                          emptyIllustration(DesktopEmptyArtwork::audio, Theme::Size::audioIllustration),
                          label(title).font(Theme::Type::title3, Weight::Semibold).color(Theme::ink).lineLimit(2),
                          controls,
                      })
            .align(Align::Center)
            .textAlign(Align::Center)
            .spacing(Theme::Space::large)
            .padding(Theme::Space::wide)
            .maxWidth(Theme::Size::loneCard, Align::Center)
            .desktopCard(Theme::Radius::large)
            .padding(Theme::Space::section)
            .fill()
            .owning(owner);
    };
}
