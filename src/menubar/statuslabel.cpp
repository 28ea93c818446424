#include "menubar/statuslabel.h"

#include "model/preferencekeys.h"
#include "platform/bundleinfo.h"
#include "platform/preferences.h"
#include "platform/translations.h"
#include "store/scorestore.h"

namespace rl {

StatusLabel::StatusLabel(ScoreStore& store, Preferences& preferences, ContextSource context,
                         QObject* parent)
    : QObject(parent), m_store(store), m_preferences(preferences), m_context(std::move(context)) {
    m_flashTimer.setSingleShot(true);
    m_flashTimer.setInterval(int(StatusText::flashDuration * 1000));
    connect(&m_flashTimer, &QTimer::timeout, this, [this] { Q_EMIT flashingChanged(false); });
    connect(&store, &ScoreStore::matchesChanged, this, &StatusLabel::recompute);
    connect(&preferences, &Preferences::changed, this, [this](const QString& key) {
        if (key == Keys::pinnedMatchID || key == Keys::followedPlayers ||
            key == Keys::menubarScoreStyle || key == Keys::menubarFlags)
            recompute();
    });
    recompute();
}

double StatusLabel::heldFlashOpacity() const {
    return isFlashing() ? StatusText::flashPeak : 0;
}

QString StatusLabel::englishSummary() const {
    const EnglishTexts english;
    return StatusText::summary(m_content.match, m_content.liveCount, m_context(),
                               BundleInfo::displayName());
}

QString StatusLabel::englishText() const {
    const EnglishTexts english;
    // The content's own text (a start time) is in the user's language: made again here.
    const LabelContent content =
        StatusText::content(m_content.match, m_content.liveCount, m_context());
    return StatusText::labelText(content, m_style, m_showFlags);
}

void StatusLabel::recompute() {
    const DateContext context = m_context();
    const auto headline = m_store.headline();
    const qsizetype liveCount = m_store.live().size();
    LabelContent content = StatusText::content(headline, liveCount, context);
    const MenubarScoreStyle style =
        menubarScoreStyleFromText(m_preferences.string(Keys::menubarScoreStyle))
            .value_or(MenubarScoreStyle::AllSets);
    const bool flags = m_preferences.boolean(Keys::menubarFlags);
    QString summary = StatusText::summary(headline, liveCount, context, BundleInfo::displayName());
    QString text = StatusText::labelText(content, style, flags);
    QString toolTip = StatusText::toolTip(headline, liveCount, context);

    // Only changes reach the flash, not the value in effect when the label first shows: the
    // first game change after start records the signature and never flashes.
    const auto signature = StatusText::signature(headline);
    const bool signatureChanged = m_computed && signature != m_signature;
    m_signature = signature;

    const bool differs = !m_computed || content != m_content || summary != m_summary ||
                         text != m_text || toolTip != m_toolTip || style != m_style ||
                         flags != m_showFlags;
    m_computed = true;
    if (differs) {
        m_content = std::move(content);
        m_summary = std::move(summary);
        m_text = std::move(text);
        m_toolTip = std::move(toolTip);
        m_style = style;
        m_showFlags = flags;
        Q_EMIT changed();
    }
    if (signatureChanged)
        flashIfGameChanged(signature);
}

void StatusLabel::flashIfGameChanged(const std::optional<ScoreSignature>& next) {
    const bool flash = StatusText::flashes(m_lastSignature, next);
    m_lastSignature = next;
    if (!flash)
        return;
    // A second flash restarts the curve; the end is counted from the latest one.
    const bool wasFlashing = isFlashing();
    m_flashTimer.start();
    if (!wasFlashing)
        Q_EMIT flashingChanged(true);
}

} // namespace rl
