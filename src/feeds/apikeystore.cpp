#include "feeds/apikeystore.h"

#include <QStringDecoder>

namespace rl {

QCoro::Task<std::optional<QString>> APIKeyStore::load(QString account) {
    const auto data = co_await m_secrets.read(account);
    if (!data)
        co_return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(*data);
    if (decoder.hasError())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<bool> APIKeyStore::save(QString text, QString account) {
    co_await m_secrets.tryRemove(account);
    co_return co_await m_secrets.tryWrite(account, text.toUtf8());
}

QCoro::Task<bool> APIKeyStore::remove(QString account) {
    co_return co_await m_secrets.tryRemove(account);
}

} // namespace rl
