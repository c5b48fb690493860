/*
 * Opens PKCS#12 files and gives access to the private key, certificate and chain inside them. A
 * configured name is turned into a path by RutaCertificado, the password is held as UTF-8 in a
 * ClaveCertificado that wipes itself, and CargarPkcs12 checks both before it returns a
 * Certificado. The OpenSSL objects belong to Certificado::Datos, and the accessors read from
 * there. Failures are thrown through falloCertificado. Validity dates are not checked on loading:
 * comprobarVigencia must be called for that.
 */
#include "platform/firma/Certificado.h"

#include "platform/CarpetaDatos.h"
#include "platform/Errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <cstring>

namespace brv::firma {

namespace {

// The checks below depend on this never returning: the code after them uses pointers and files
// without testing them again.
[[noreturn]] void falloCertificado(const QString& texto) { throw ErrorNumerado(kErrorFirma, texto); }

// Certificates exported by older systems are often sealed with algorithms
// that OpenSSL keeps in its "legacy" provider; both are loaded once so such
// files open too.
void cargarProveedores()
{
    // The initialiser of a static local runs once, even when several threads arrive together.
    static const bool cargados = [] {
        // Loading any provider explicitly stops OpenSSL from loading the default one by itself, so
        // it has to be named here along with "legacy".
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
        // A provider that fails to load is tolerated, and its error must not show up later as the
        // reason for some other failure.
        ERR_clear_error();
        return true;
    }();
    (void)cargados;
}

// Takes the newest entry of OpenSSL's error queue and empties the queue, so a second call in a row
// returns an empty text.
QString ultimoErrorOpenSsl()
{
    const unsigned long e = ERR_peek_last_error();
    ERR_clear_error();
    if (!e)
        return QString();
    char texto[256] = {};
    ERR_error_string_n(e, texto, sizeof texto);
    return QString::fromUtf8(texto);
}

QDateTime fechaAsn1(const ASN1_TIME* t)
{
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return QDateTime();
    // struct tm counts years from 1900 and months from 0: tm_year 126 with tm_mon 0 is January
    // 2026.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

QString nombreDistinguido(const X509_NAME* n)
{
    BIO* b = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(b, n, 0, XN_FLAG_RFC2253);
    char* datos = nullptr;
    const long largo = BIO_get_mem_data(b, &datos);
    // The memory belongs to the BIO, so the text is copied out before BIO_free.
    QString r = QString::fromUtf8(datos, qsizetype(largo));
    BIO_free(b);
    return r;
}

} // namespace

// ------------------------------------------------------ ClaveCertificado

ClaveCertificado::ClaveCertificado(QStringView clave)
{
    // Written straight into our own buffer, so no other copy of the bytes is left behind.
    const qsizetype maximo = clave.size() * 3 + 1;
    // Three bytes per UTF-16 unit is the worst case, as a surrogate pair spends two units on four
    // bytes; the extra byte is for the terminator. The buffer therefore never has to grow, which
    // would leave an old copy behind.
    bytes_ = std::make_unique<char[]>(std::size_t(maximo));
    largo_ = 0;
    for (qsizetype i = 0; i < clave.size(); ++i) {
        char32_t c = clave.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < clave.size() && clave.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), clave.at(++i).unicode());
        // Each branch writes a lead byte and then six bits per following byte: "ñ" (0xF1) becomes
        // C3 B1, and "€" (0x20AC) becomes E2 82 AC.
        auto poner = [&](unsigned v) { bytes_[largo_++] = char(v); };
        if (c < 0x80) {
            poner(c);
        } else if (c < 0x800) {
            poner(0xC0 | (c >> 6));
            poner(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            poner(0xE0 | (c >> 12));
            poner(0x80 | ((c >> 6) & 0x3F));
            poner(0x80 | (c & 0x3F));
        } else {
            poner(0xF0 | (c >> 18));
            poner(0x80 | ((c >> 12) & 0x3F));
            poner(0x80 | ((c >> 6) & 0x3F));
            poner(0x80 | (c & 0x3F));
        }
    }
    bytes_[largo_] = '\0';
}

ClaveCertificado::~ClaveCertificado() { borrar(); }

ClaveCertificado::ClaveCertificado(ClaveCertificado&& o) noexcept : bytes_(std::move(o.bytes_)), largo_(o.largo_)
{
    o.largo_ = 0;
}

ClaveCertificado& ClaveCertificado::operator=(ClaveCertificado&& o) noexcept
{
    if (this != &o) {
        // The password held so far is wiped before its buffer is replaced, since the move alone
        // would free it with its bytes intact.
        borrar();
        bytes_ = std::move(o.bytes_);
        largo_ = o.largo_;
        o.largo_ = 0;
    }
    return *this;
}

// OPENSSL_cleanse is used because a plain memset just before freeing may be optimised away. The
// length includes the terminator, and a repeated call or a moved-from object does nothing, as
// bytes_ is null by then.
void ClaveCertificado::borrar()
{
    if (bytes_)
        OPENSSL_cleanse(bytes_.get(), largo_ + 1);
    bytes_.reset();
    largo_ = 0;
}

void BorrarTexto(QString& texto)
{
    // On a shared string data() would first make a private copy and wipe only that, so shared text
    // is just released and its other holders keep it.
    if (!texto.isEmpty() && texto.isDetached())
        OPENSSL_cleanse(texto.data(), std::size_t(texto.size()) * sizeof(QChar));
    texto.clear();
}

// ----------------------------------------------------------- Certificado

struct Certificado::Datos {
    // All three are owned here. The free functions accept null, so a load that stops halfway
    // releases whatever it had obtained when the exception destroys the Certificado.
    EVP_PKEY* clave = nullptr;
    X509* x509 = nullptr;
    STACK_OF(X509)* cadena = nullptr;
    ~Datos()
    {
        EVP_PKEY_free(clave);
        X509_free(x509);
        sk_X509_pop_free(cadena, X509_free);
    }
};

Certificado::Certificado() = default;
Certificado::~Certificado() = default;
Certificado::Certificado(Certificado&&) noexcept = default;
Certificado& Certificado::operator=(Certificado&&) noexcept = default;

Certificado Certificado::CargarPkcs12(const QString& ruta, const ClaveCertificado& clave)
{
    QFile f(ruta);
    if (!f.exists())
        falloCertificado(QStringLiteral("No existe el fichero del certificado '%1'.").arg(ruta));
    if (!f.open(QIODevice::ReadOnly))
        falloCertificado(QStringLiteral("No se puede leer el fichero del certificado '%1': %2").arg(ruta, f.errorString()));
    return CargarPkcs12(f.readAll(), clave, QFileInfo(ruta).fileName());
}

// Tests run from the general to the particular, so each failure gets its own message: file format,
// password, opening, presence of key and certificate, and whether the two match.
Certificado Certificado::CargarPkcs12(const QByteArray& datos, const ClaveCertificado& clave, const QString& nombre)
{
    cargarProveedores();
    ERR_clear_error();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(datos.constData());
    // d2i_PKCS12 advances the pointer it is given, hence the separate variable p.
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(datos.size()));
    if (!p12)
        falloCertificado(QStringLiteral("El fichero del certificado '%1' no es un PKCS#12 (.pfx, .p12) válido.").arg(nombre));
    // An empty password may have been sealed as "no password" or as "".
    const char* pass = clave.datos();
    const int largo = clave.largo();
    // The password is checked against the MAC first, to tell a wrong one from a damaged file. A
    // file without a MAC goes on to PKCS12_parse, which then reports any failure.
    bool macValida = !PKCS12_mac_present(p12) || PKCS12_verify_mac(p12, pass, largo) == 1;
    if (!macValida && largo == 0 && PKCS12_verify_mac(p12, nullptr, 0) == 1) {
        macValida = true;
        // PKCS12_parse must receive the same form of empty password that passed the MAC check.
        pass = nullptr;
    }
    if (!macValida) {
        PKCS12_free(p12);
        ERR_clear_error();
        falloCertificado(QStringLiteral("La contraseña del certificado '%1' no es correcta.").arg(nombre));
    }
    Certificado c;
    c.d_ = std::make_unique<Datos>();
    const int abierto = PKCS12_parse(p12, pass, &c.d_->clave, &c.d_->x509, &c.d_->cadena);
    PKCS12_free(p12);
    if (abierto != 1) {
        const QString motivo = ultimoErrorOpenSsl();
        falloCertificado(QStringLiteral("No se puede abrir el certificado '%1'%2.")
                  .arg(nombre, motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
    }
    // PKCS12_parse can succeed on a file that lacks the key or the certificate and leaves that
    // pointer null, so both are tested before use.
    if (!c.d_->clave)
        falloCertificado(QStringLiteral("El fichero del certificado '%1' no contiene la clave privada.").arg(nombre));
    if (!c.d_->x509)
        falloCertificado(QStringLiteral("El fichero del certificado '%1' no contiene ningún certificado.").arg(nombre));
    if (X509_check_private_key(c.d_->x509, c.d_->clave) != 1) {
        ERR_clear_error();
        falloCertificado(QStringLiteral("La clave privada del fichero '%1' no corresponde a su certificado.").arg(nombre));
    }
    return c;
}

QDateTime Certificado::validoDesde() const { return fechaAsn1(X509_get0_notBefore(d_->x509)); }

QDateTime Certificado::validoHasta() const { return fechaAsn1(X509_get0_notAfter(d_->x509)); }

// Both limits are inclusive: a moment equal to validoDesde or validoHasta passes. QDateTime
// compares instants, so the moment may be in local time although the limits are in UTC.
void Certificado::comprobarVigencia(const QDateTime& momento) const
{
    const QString formato = QStringLiteral("dd-MM-yyyy HH:mm");
    if (momento < validoDesde())
        falloCertificado(QStringLiteral("El certificado «%1» no es válido hasta el %2 (UTC).")
                  .arg(nombreComun(), validoDesde().toString(formato)));
    if (momento > validoHasta())
        falloCertificado(QStringLiteral("El certificado «%1» caducó el %2 (UTC).").arg(nombreComun(), validoHasta().toString(formato)));
}

QString Certificado::sujeto() const { return nombreDistinguido(X509_get_subject_name(d_->x509)); }

QString Certificado::emisor() const { return nombreDistinguido(X509_get_issuer_name(d_->x509)); }

QString Certificado::numeroSerie() const
{
    // Serial numbers may be longer than any built-in integer, so the decimal text is made through
    // a BIGNUM. If a conversion fails the result is empty, and both frees accept null.
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(d_->x509), nullptr);
    char* dec = bn ? BN_bn2dec(bn) : nullptr;
    const QString r = dec ? QString::fromLatin1(dec) : QString();
    OPENSSL_free(dec);
    BN_free(bn);
    return r;
}

QString Certificado::nombreComun() const
{
    const X509_NAME* n = X509_get_subject_name(d_->x509);
    // Starting from -1 searches from the beginning, so the first common name counts; a subject
    // without one is shown whole.
    const int i = X509_NAME_get_index_by_NID(n, NID_commonName, -1);
    if (i < 0)
        return sujeto();
    unsigned char* utf8 = nullptr;
    const int largo = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(n, i)));
    const QString r = largo >= 0 ? QString::fromUtf8(reinterpret_cast<const char*>(utf8), largo) : sujeto();
    // ASN1_STRING_to_UTF8 allocates this buffer for the caller. On failure it stays null, which
    // OPENSSL_free accepts.
    OPENSSL_free(utf8);
    return r;
}

QByteArray Certificado::der() const
{
    // The first call, with no output buffer, only measures. The second writes and moves p past the
    // end, so p must not be used afterwards.
    const int largo = i2d_X509(d_->x509, nullptr);
    QByteArray r(qMax(0, largo), '\0');
    unsigned char* p = reinterpret_cast<unsigned char*>(r.data());
    i2d_X509(d_->x509, &p);
    return r;
}

// This pointer, like those of x509() and cadena(), is lent: the caller must not free it, and the
// Certificado must outlive its use.
evp_pkey_st* Certificado::clavePrivada() const { return d_->clave; }

x509_st* Certificado::x509() const { return d_->x509; }

stack_st_X509* Certificado::cadena() const { return d_->cadena; }

net::IdentidadCliente Certificado::identidad() const { return {d_->clave, d_->x509, d_->cadena}; }

// ---------------------------------------------------------- the folder

QString CarpetaCertificados() { return UbicacionCarpetaDatos() + QStringLiteral("/Certificados"); }

QStringList ListarFicherosCertificado()
{
    QDir carpeta(CarpetaCertificados());
    // Returns bare file names, a form RutaCertificado accepts; the list is empty when the folder
    // does not exist.
    QStringList r = carpeta.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files | QDir::Readable,
                                      QDir::Name | QDir::IgnoreCase);
    return r;
}

// An absolute path is taken as given, and a bare name such as "empresa.pfx" is looked up in the
// certificates folder. A relative path such as "sub/empresa.pfx" or ".." is refused, so a name
// cannot lead out of that folder.
QString RutaCertificado(const QString& certificado)
{
    if (certificado.trimmed().isEmpty())
        falloCertificado(QStringLiteral("No hay ningún certificado configurado para firmar."));
    const QFileInfo info(certificado);
    QString ruta;
    if (info.isAbsolute())
        ruta = certificado;
    else if (!certificado.contains(QLatin1Char('/')) && !certificado.contains(QLatin1Char('\\'))
             && certificado != QLatin1String("..") && certificado != QLatin1String("."))
        ruta = CarpetaCertificados() + QLatin1Char('/') + certificado;
    else
        falloCertificado(QStringLiteral("El certificado «%1» no es ni una ruta completa ni un fichero de la carpeta de certificados.")
                  .arg(certificado));
    // A directory fails this test too, so the path returned named an existing file at this moment;
    // CargarPkcs12 still handles one that has gone since.
    if (!QFileInfo(ruta).isFile())
        falloCertificado(QStringLiteral("No existe el fichero del certificado '%1'.").arg(ruta));
    return ruta;
}

} // namespace brv::firma
