/*
 * Turns passwords into salted libsodium hashes and checks typed text against either stored form.
 * The marker at the start of a stored value decides the path: marked values are verified by
 * libsodium, others compared as plain text. Both hashing and verifying first make sure that the
 * library has started.
 */
#include "core/Contrasenas.h"

#include "platform/Errores.h"

#include <sodium.h>

#include <atomic>

namespace brv {

namespace {
std::atomic<bool> costeMinimo{false};

void iniciarSodium()
{
    // Run once per process; sodium_init gives 1 when already started, so only a negative result is
    // a failure.
    static const bool iniciado = sodium_init() >= 0;
    if (!iniciado)
        throw ErrorNumerado(7, QStringLiteral("No se pudo iniciar la biblioteca de cifrado."));
}
} // namespace

void FijarCosteMinimoContrasenas(bool minimo) { costeMinimo = minimo; }

QString CifrarContrasena(const QString& contrasena)
{
    if (contrasena.isEmpty())
        return QString();
    iniciarSodium();
    const QByteArray clara = contrasena.toUtf8();
    char resultado[crypto_pwhash_STRBYTES];
    // Read once, so both limits come from the same setting even if another thread changes it.
    const bool minimo = costeMinimo;
    if (crypto_pwhash_str(resultado, clara.constData(), quint64(clara.size()),
                          minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw ErrorNumerado(7, QStringLiteral("Memoria insuficiente"));
    return QString::fromLatin1(resultado);
}

bool EsContrasenaCifrada(const QString& almacenada)
{
    return almacenada.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool ContrasenaCorrecta(const QString& almacenada, const QString& tecleada)
{
    if (!EsContrasenaCifrada(almacenada))
        return almacenada == tecleada;
    iniciarSodium();
    const QByteArray hash = almacenada.toLatin1();
    const QByteArray clara = tecleada.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), clara.constData(), quint64(clara.size())) == 0;
}

} // namespace brv
