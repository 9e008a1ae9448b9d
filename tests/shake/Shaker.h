#pragma once

#include "shake/Footprint.h"
#include "shake/Hands.h"
#include "support/ApplicationFixture.h"
#include "support/FakeDesktop.h"
#include "support/TestSound.h"

/// Uses the whole application at random, while all that can happen around it does: the service misbehaves, the
/// session ends, sound devices come and go, and the user quits and comes back.
///
/// A seed fixes the choices but not the timing of replies, so two runs of one seed drift apart.
class Shaker : private ApplicationFixture {
public:
    Shaker(unsigned seed, Journal &journal);

    /// Each round ends signed out, where the process should hold no more than after the first.
    void run(Duration length);

private:
    struct Act {
        const char *name;
        int weight;
        std::function<void()> perform;
    };

    QList<Act> inputActs();
    QList<Act> windowActs();
    QList<Act> liveActs();
    QList<Act> serviceActs();

    void shakeFor(Duration length);
    void step();
    void perform(const Act &act);
    QString place() const;
    QString libraryPlace() const;
    QString panelContent() const;
    void noteStates();
    void quitAndReturn();
    void checkFootprint();

    void interrupt();
    void signInAtOnce();
    void switchSection();
    void openDocument();
    void prepareOddAnswer();
    void sendOddMessage();
    void replugSoundDevice();

    Journal &m_journal;
    Dice m_dice;
    Material m_material{m_dice};
    Hands m_hands{m_dice, m_material, m_journal};
    FakeLauncher m_launcher;
    /// What can happen without pointer and keyboard.
    const QList<Act> m_events = windowActs() + liveActs() + serviceActs();
    const QList<Act> m_acts = inputActs() + m_events;
    std::optional<PlayingSound> m_sound;
    std::optional<Footprint> m_firstFootprint;
    /// The sound server's module, while the headset is plugged in.
    QString m_headset;
};
