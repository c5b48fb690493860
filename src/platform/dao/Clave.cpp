// The database password: a salted one-way hash (libsodium's Argon2id
// string) kept inside the file and checked on open. The file itself is not
// encrypted; the password keeps the program's own opens out, as Jet's did.

#include "platform/dao/Interno.h"

#include <sodium.h>

#include <future>
#include <mutex>

namespace dao::interno {

std::atomic<int> verificacionesDeClave{0};

namespace {

const char* const kSqlHash = "SELECT hash FROM main.brv_meta_clave WHERE id=1";
constexpr int kLongitudMinimaGenerada = 16;

void iniciarSodium()
{
    static const bool listo = sodium_init() >= 0;
    if (!listo)
        lanzar(errGeneral, QStringLiteral("No se pudo iniciar la biblioteca criptográfica"));
}

QString hashGuardado(Conexion& c)
{
    Sentencia s(&c, QString::fromLatin1(kSqlHash));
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

QString claveVerificada(const QString& ruta, const QString& hash)
{
    return identidadFichero(ruta) + QLatin1Char('\n') + hash;
}

// The slow step: derives the password against the stored hash. A match is
// remembered for the file (`cual`) as the digest `h`.
bool verificarDerivando(const QString& cual, const QString& hash, const QString& clave, const QByteArray& h)
{
    QByteArray u = clave.toUtf8();
    const QByteArray guardado = hash.toUtf8();
    ++verificacionesDeClave;
    const bool bien = crypto_pwhash_str_verify(guardado.constData(), u.constData(), size_t(u.size())) == 0;
    sodium_memzero(u.data(), size_t(u.size()));
    if (bien)
        verificadas().guardar(cual, h);
    return bien;
}

// The checks started ahead that no open has waited for yet. Made after the
// verified passwords, so that at the end of the process they are waited for
// before those go.
class Adelantadas {
public:
    ~Adelantadas() { esperar(); }
    void anadir(std::future<void> f)
    {
        std::lock_guard<std::mutex> cierre(mutex_);
        pendientes_.push_back(std::move(f));
    }
    // Waits for every pending check; true when there was any.
    bool esperar()
    {
        std::vector<std::future<void>> pendientes;
        {
            std::lock_guard<std::mutex> cierre(mutex_);
            pendientes.swap(pendientes_);
        }
        for (std::future<void>& f : pendientes)
            f.wait();
        return !pendientes.empty();
    }

private:
    std::mutex mutex_;
    std::vector<std::future<void>> pendientes_;
};

Adelantadas& adelantadas()
{
    verificadas();
    static Adelantadas a;
    return a;
}

// The stored hash read on a read-only connection of its own, apart from the
// process's shared connections; "" when the file has none or cannot be read.
QString hashDeFichero(const QString& ruta)
{
    sqlite3* db = nullptr;
    QString hash;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        == SQLITE_OK) {
        esperarBloqueos(db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, kSqlHash, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            hash = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return hash;
}

// Whether a stored hash takes the least work: the open checks it at once,
// so it is not worth a thread of its own.
bool hashLigero(const QString& hash)
{
    const QByteArray u = hash.toUtf8();
    return crypto_pwhash_str_needs_rehash(u.constData(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) == 0;
}

void comprobarAdelantada(const QString& ruta, const QString& hash, const QString& clave)
{
    const QByteArray h = huella(hash, clave);
    const QString cual = claveVerificada(ruta, hash);
    if (!verificadas().contiene(cual, h))
        verificarDerivando(cual, hash, clave, h);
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
    const QString cual = claveVerificada(c.ruta, hash);
    if (verificadas().contiene(cual, h))
        return;
    if (clave.isEmpty())
        claveNoValida();
    // A check started ahead may be deriving this very password: it is waited
    // for rather than repeated.
    if (adelantadas().esperar() && verificadas().contiene(cual, h))
        return;
    if (!verificarDerivando(cual, hash, clave, h))
        claveNoValida();
}

void fijarClave(Conexion& c, const QString& clave, OrigenClave origen)
{
    c.antesDeEscribir();
    if (clave.isEmpty()) {
        c.ejecutar(QStringLiteral("DELETE FROM main.brv_meta_clave"));
        return;
    }
    if (clave.size() > LongitudMaximaClave)
        lanzar(errArgumentoNoValido,
               QStringLiteral("La contraseña no puede tener más de %1 caracteres").arg(LongitudMaximaClave));
    const bool generada = origen == OrigenClave::Generada;
    if (generada && clave.size() < kLongitudMinimaGenerada)
        lanzar(errArgumentoNoValido,
               QStringLiteral("Una contraseña generada debe tener al menos %1 caracteres").arg(kLongitudMinimaGenerada));
    iniciarSodium();
    // A chosen password: the interactive work factor, a fraction of a second
    // on open; the file is not encrypted, so a heavier setting would add
    // waiting and no protection. A generated key: the least factor.
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray u = clave.toUtf8();
    if (crypto_pwhash_str(hash, u.constData(), size_t(u.size()),
                          generada ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          generada ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        lanzar(errGeneral, QStringLiteral("No hay memoria para calcular la contraseña"));
    Sentencia s(&c, QStringLiteral("INSERT OR REPLACE INTO main.brv_meta_clave(id,hash) VALUES(1,?1)"));
    sqlite3_bind_text(s.get(), 1, hash, -1, SQLITE_TRANSIENT);
    s.paso();
    verificadas().guardar(claveVerificada(c.ruta, QString::fromUtf8(hash)), huella(QString::fromUtf8(hash), clave));
}

} // namespace dao::interno

namespace dao {

void AdelantarComprobacionClave(const QString& fichero, const QString& clave)
{
    using namespace interno;
    if (clave.isEmpty() || clave.size() > LongitudMaximaClave)
        return;
    try {
        const QString ruta = resolverRuta(fichero);
        iniciarSodium();
        const QString hash = hashDeFichero(ruta);
        if (hash.isEmpty() || hashLigero(hash))
            return;
        adelantadas().anadir(
            std::async(std::launch::async, [ruta, hash, clave] { comprobarAdelantada(ruta, hash, clave); }));
    } catch (const std::exception&) {
        // No thread could be started: the open derives the password itself.
    }
}

} // namespace dao
