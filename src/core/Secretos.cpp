#include "core/Secretos.h"

#include "core/Contrasenas.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <QFile>
#include <QLockFile>

#include <sodium.h>

#include <array>
#include <optional>

namespace brv {
namespace {

const QString kMarca = QStringLiteral("secreto:v1:");

// The installation's key, held only while it is used and wiped afterwards.
struct ClaveInstalacion {
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    ~ClaveInstalacion() { sodium_memzero(bytes.data(), bytes.size()); }
};

[[noreturn]] void claveNoValida()
{
    throw ErrorNumerado(7, QStringLiteral("La clave de cifrado de la instalación no es válida."));
}

// The key's file, beside the settings but apart from the secrets it seals,
// readable and writable by its owner alone.
QString ficheroClave()
{
    return CarpetaConfiguracion() + QStringLiteral("/Brinvaloto.clave");
}

// The key file's text, or nothing when there is no file; a file that is
// there but cannot be read is an error.
std::optional<QByteArray> leerFicheroClave(const QString& ruta)
{
    QFile f(ruta);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorNumerado(75, QStringLiteral("No se puede leer la clave de cifrado de la instalación en '%1'").arg(ruta));
    return f.readAll().trimmed();
}

// Writes the key's text under a temporary name made for the owner alone and
// renames it into place, then reads it back: a key is used only once it is
// known to be stored.
void escribirFicheroClave(const QString& ruta, const QByteArray& texto)
{
    const QString temporal = ruta + QStringLiteral(".nueva");
    QFile::remove(temporal);
    QFile f(temporal);
    const bool escrito = f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                         && f.write(texto) == texto.size() && f.flush();
    f.close();
    if (!escrito || !QFile::rename(temporal, ruta) || leerFicheroClave(ruta) != texto) {
        QFile::remove(temporal);
        throw ErrorNumerado(75, QStringLiteral("No se puede guardar la clave de cifrado de la instalación en '%1'").arg(ruta));
    }
}

QByteArray textoClave(const unsigned char* bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(crypto_secretbox_KEYBYTES)).toBase64();
}

// The installation's key: read from its file; made at random the first time,
// or moved once out of the settings where earlier versions kept it beside
// the secrets. Several processes starting at once make one key between them.
void leerClave(ClaveInstalacion& clave)
{
    const QString ruta = ficheroClave();
    std::optional<QByteArray> texto = leerFicheroClave(ruta);
    if (!texto) {
        QLockFile cerrojo(ruta + QStringLiteral(".lock"));
        if (!cerrojo.tryLock(30000))
            throw ErrorNumerado(75, QStringLiteral("No se puede guardar la clave de cifrado de la instalación en '%1'").arg(ruta));
        texto = leerFicheroClave(ruta);
        if (!texto) {
            const QString seccion = QStringLiteral("Instalación");
            const QString nombre = QStringLiteral("ClaveSecretos");
            const QString anterior = LeerConfiguracion(seccion, nombre);
            if (!anterior.isEmpty()) {
                texto = anterior.toLatin1();
            } else {
                crypto_secretbox_keygen(clave.bytes.data());
                texto = textoClave(clave.bytes.data());
            }
            escribirFicheroClave(ruta, *texto);
            if (!anterior.isEmpty())
                BorrarConfiguracion(seccion, nombre);
        }
    }
    QByteArray bytes = QByteArray::fromBase64(*texto);
    sodium_memzero(texto->data(), size_t(texto->size()));
    const bool valida = bytes.size() == qsizetype(clave.bytes.size());
    if (valida)
        std::copy(bytes.cbegin(), bytes.cend(), clave.bytes.begin());
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    if (!valida)
        claveNoValida();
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

QString SellarSecreto(const QString& valor)
{
    return valor.isEmpty() ? QString() : sellar(valor);
}

QString AbrirSecreto(const QString& guardado)
{
    return EsSecretoSellado(guardado) ? abrir(guardado) : guardado;
}

bool EsSecretoSellado(const QString& guardado)
{
    return guardado.startsWith(kMarca);
}

} // namespace brv
