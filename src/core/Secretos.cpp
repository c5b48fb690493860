#include "core/Secretos.h"

#include "core/Contrasenas.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <sodium.h>

#include <array>

namespace brv {
namespace {

const QString kMarca = QStringLiteral("secreto:v1:");

// The installation's key, held only while it is used and wiped afterwards.
struct ClaveInstalacion {
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    ~ClaveInstalacion() { sodium_memzero(bytes.data(), bytes.size()); }
};

void leerClave(ClaveInstalacion& clave)
{
    const QString seccion = QStringLiteral("Instalación");
    const QString nombre = QStringLiteral("ClaveSecretos");
    const QString guardada = LeerConfiguracion(seccion, nombre);
    if (guardada.isEmpty()) {
        crypto_secretbox_keygen(clave.bytes.data());
        GuardarConfiguracion(seccion, nombre,
                             QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(clave.bytes.data()),
                                                            qsizetype(clave.bytes.size()))
                                                     .toBase64()));
        return;
    }
    QByteArray bytes = QByteArray::fromBase64(guardada.toLatin1());
    const bool valida = bytes.size() == qsizetype(clave.bytes.size());
    if (valida)
        std::copy(bytes.cbegin(), bytes.cend(), clave.bytes.begin());
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    if (!valida)
        throw ErrorNumerado(7, QStringLiteral("La clave de cifrado de la instalación no es válida."));
}

QString sellar(const QString& valor)
{
    IniciarCifrado();
    ClaveInstalacion clave;
    leerClave(clave);
    QByteArray claro = valor.toUtf8();
    QByteArray sellado(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sellado.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                          quint64(claro.size()), nonce, clave.bytes.data());
    sodium_memzero(claro.data(), size_t(claro.size()));
    return kMarca + QString::fromLatin1(sellado.toBase64());
}

QString abrir(const QString& guardado)
{
    const QByteArray sellado = QByteArray::fromBase64(guardado.mid(kMarca.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype minimo = qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    IniciarCifrado();
    ClaveInstalacion clave;
    leerClave(clave);
    QByteArray claro(std::max<qsizetype>(0, sellado.size() - minimo), '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(sellado.constData());
    if (sellado.size() < minimo
        || crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                      quint64(sellado.size() - qsizetype(crypto_secretbox_NONCEBYTES)), nonce,
                                      clave.bytes.data())
               != 0)
        throw ErrorNumerado(7, QStringLiteral("No se puede descifrar un valor guardado en la configuración."));
    QString valor = QString::fromUtf8(claro);
    sodium_memzero(claro.data(), size_t(claro.size()));
    return valor;
}

} // namespace

void GuardarSecreto(const QString& seccion, const QString& clave, const QString& valor)
{
    GuardarConfiguracion(seccion, clave, sellar(valor));
}

QString LeerSecreto(const QString& seccion, const QString& clave)
{
    const QString guardado = LeerConfiguracion(seccion, clave);
    if (guardado.isEmpty())
        return QString();
    if (guardado.startsWith(kMarca))
        return abrir(guardado);
    // Stored in the clear by an earlier installation: sealed from now on.
    GuardarSecreto(seccion, clave, guardado);
    return guardado;
}

} // namespace brv
