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

QCoro::Task<> APIKeyStore::save(QString text, QString account) {
    co_await m_secrets.remove(account);
    co_await m_secrets.write(account, text.toUtf8());
}

QCoro::Task<> APIKeyStore::remove(QString account) {
    co_await m_secrets.remove(account);
}

} // namespace rl
