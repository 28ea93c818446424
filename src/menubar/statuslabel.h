#pragma once

#include "model/datecontext.h"
#include "model/statustext.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace rl {

class Preferences;
class ScoreStore;

// The tray label's state, behind every rendering of it (the icon, the panel text, the tooltip
// picture, `--bar`): what it shows, its summary and the flash when a game of the headline ends.
// Recomputed on every publication of the store and every change of the preferences it reads.
class StatusLabel : public QObject {
    Q_OBJECT

public:
    using ContextSource = std::function<DateContext()>;

    StatusLabel(ScoreStore& store, Preferences& preferences,
                ContextSource context = DateContext::system, QObject* parent = nullptr);

    const LabelContent& content() const { return m_content; }
    const QString& summary() const { return m_summary; }
    const QString& text() const { return m_text; } // the label in words
    const QString& toolTip() const { return m_toolTip; }
    // Summary and text in English whatever the user's language, for programs that read them;
    // made when asked, from what the label shows.
    QString englishSummary() const;
    QString englishText() const;
    MenubarScoreStyle style() const { return m_style; }
    bool showFlags() const { return m_showFlags; }

    bool isFlashing() const { return m_flashTimer.isActive(); }
    // The flash in a picture drawn once for all of it: the tooltip's is redrawn only as the
    // flash starts and ends, where the curve is 0, so it holds the peak while the flash lasts.
    double heldFlashOpacity() const;

    void recompute();

Q_SIGNALS:
    // Content, summary, text, tooltip, style or flags differ from before.
    void changed();
    void flashingChanged(bool flashing);

private:
    void flashIfGameChanged(const std::optional<ScoreSignature>& next);

    ScoreStore& m_store;
    Preferences& m_preferences;
    ContextSource m_context;
    LabelContent m_content;
    QString m_summary;
    QString m_text;
    QString m_toolTip;
    MenubarScoreStyle m_style = MenubarScoreStyle::AllSets;
    bool m_showFlags = false;
    bool m_computed = false;
    std::optional<ScoreSignature> m_signature;     // at the previous computation
    std::optional<ScoreSignature> m_lastSignature; // as the flash last recorded it
    QTimer m_flashTimer;
};

} // namespace rl
