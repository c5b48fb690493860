// The database password: a salted one-way hash (libsodium's Argon2id
// string) kept inside the file and checked on open. The file itself is not
// encrypted; the password keeps the program's own opens out, as Jet's did.

#include "platform/dao/Interno.h"

#include <sodium.h>

#include <mutex>

namespace dao::interno {

int verificacionesDeClave = 0;

namespace {

void iniciarSodium()
{
    static const bool listo = sodium_init() >= 0;
    if (!listo)
        lanzar(errGeneral, QStringLiteral("No se pudo iniciar la biblioteca criptográfica"));
}

QString hashGuardado(Conexion& c)
{
    Sentencia s(&c, QStringLiteral("SELECT hash FROM main.brv_meta_clave WHERE id=1"));
    if (!s.paso())
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
}

// A keyed digest of (stored hash, password) with a key of this process: lets a
// second open of the same file skip the slow check without keeping the password.
QByteArray huella(const QString& hash, const QString& clave)
{
    static unsigned char llave[crypto_generichash_KEYBYTES];
    static const bool hecha = (randombytes_buf(llave, sizeof llave), true);
    (void)hecha;
    const QByteArray guardado = hash.toUtf8();
    QByteArray u = clave.toUtf8();
    crypto_generichash_state estado;
    crypto_generichash_init(&estado, llave, sizeof llave, crypto_generichash_BYTES);
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(guardado.constData()),
                              size_t(guardado.size()) + 1); // with its terminating zero as separator
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(u.constData()), size_t(u.size()));
    QByteArray r(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash_final(&estado, reinterpret_cast<unsigned char*>(r.data()), size_t(r.size()));
    sodium_memzero(u.data(), size_t(u.size()));
    return r;
}

// The passwords verified in this process, as keyed digests of (stored hash,
// password), by file identity and stored hash: the users' file is opened and
// closed at every check of a right, and must not pay the slow derivation each
// time. A file re-keyed or replaced by another is verified again.
class ClavesVerificadas {
public:
    bool contiene(const QString& clave, const QByteArray& huella) const
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        const auto it = mapa_.constFind(clave);
        return it != mapa_.cend() && it->size() == huella.size()
               && sodium_memcmp(it->constData(), huella.constData(), size_t(huella.size())) == 0;
    }
    void guardar(const QString& clave, const QByteArray& huella)
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        if (mapa_.size() >= kMaximo)
            mapa_.clear();
        mapa_.insert(clave, huella);
    }

private:
    static constexpr int kMaximo = 256;
    mutable std::mutex mutex_;
    QHash<QString, QByteArray> mapa_;
};

ClavesVerificadas& verificadas()
{
    static ClavesVerificadas v;
    return v;
}

QString claveVerificada(const Conexion& c, const QString& hash)
{
    return identidadFichero(c.ruta) + QLatin1Char('\n') + hash;
}

[[noreturn]] void claveNoValida()
{
    lanzar(errClaveNoValida, QStringLiteral("La contraseña no es válida"));
}

} // namespace

bool tieneClave(Conexion& c)
{
    try {
        return !hashGuardado(c).isEmpty();
    } catch (const ErrorDao&) {
        return false; // a file without our private tables has no password
    }
}

void comprobarClave(Conexion& c, const QString& clave)
{
    QString hash;
    try {
        hash = hashGuardado(c);
    } catch (const ErrorDao&) {
        return;
    }
    if (hash.isEmpty())
        return; // an unprotected file opens whatever password is given, as Jet does
    iniciarSodium();
    // The same password already checked against this file and hash: the slow derivation is not repeated.
    const QByteArray h = huella(hash, clave);
    const QString cual = claveVerificada(c, hash);
    if (verificadas().contiene(cual, h))
        return;
    const QByteArray u = clave.toUtf8();
    const QByteArray guardado = hash.toUtf8();
    if (clave.isEmpty())
        claveNoValida();
    ++verificacionesDeClave;
    if (crypto_pwhash_str_verify(guardado.constData(), u.constData(), size_t(u.size())) != 0)
        claveNoValida();
    verificadas().guardar(cual, h);
}

void fijarClave(Conexion& c, const QString& clave)
{
    c.antesDeEscribir();
    if (clave.isEmpty()) {
        c.ejecutar(QStringLiteral("DELETE FROM main.brv_meta_clave"));
        return;
    }
    if (clave.size() > LongitudMaximaClave)
        lanzar(errArgumentoNoValido,
               QStringLiteral("La contraseña no puede tener más de %1 caracteres").arg(LongitudMaximaClave));
    iniciarSodium();
    // The interactive work factor: a fraction of a second on open; the file is
    // not encrypted, so a heavier setting would add waiting and no protection.
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray u = clave.toUtf8();
    if (crypto_pwhash_str(hash, u.constData(), size_t(u.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        lanzar(errGeneral, QStringLiteral("No hay memoria para calcular la contraseña"));
    Sentencia s(&c, QStringLiteral("INSERT OR REPLACE INTO main.brv_meta_clave(id,hash) VALUES(1,?1)"));
    sqlite3_bind_text(s.get(), 1, hash, -1, SQLITE_TRANSIENT);
    s.paso();
    verificadas().guardar(claveVerificada(c, QString::fromUtf8(hash)), huella(QString::fromUtf8(hash), clave));
}

} // namespace dao::interno
