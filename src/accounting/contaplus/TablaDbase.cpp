/*
 * Reads a dBASE table whole into memory, lets rows be read, composed, appended or have the last
 * one replaced, and writes the complete file back. Abrir validates the header, the field
 * descriptors and the record count before it hands out a table, and the later code relies on those
 * checks instead of repeating them. A row is a fixed-length block of bytes tied to the table that
 * gave it; poner and valor find a column through the offset computed on opening and convert text
 * through the table's code page. Changes stay in memory until guardar, which rebuilds the file
 * from the header as it was read, with a new date and count, plus the rows.
 */
#include "accounting/contaplus/TablaDbase.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace brv::dbase {
namespace {

// The characters of bytes 128 to 255 in the code pages a dBASE file names
// through its language driver (byte 29 of the header); 0 where the code
// page has none.
constexpr char16_t kDos437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// Laid out like the table above: the entry at index i is the character of byte 128 + i.
constexpr char16_t kDos850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
// The zero entries are bytes without a character. descodificar turns them into "?", and codificar
// can't match them, because it handles characters below 128 before it searches the table.
constexpr char16_t kAnsi1252[128] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// The code page of a language driver: the DOS pages of the drivers for
// Western languages, Windows ANSI for the ANSI drivers and for a file that
// names none (as the database engine's dBASE driver writes it). Nothing for
// a driver of another script.
const char16_t* PaginaDeControlador(unsigned char id)
{
    // A null result makes Abrir refuse the file, so a table that Abrir returns has a code page and
    // the two conversions use it without a check.
    switch (id) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return kDos437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x13: case 0x14: case 0x16: case 0x1A: case 0x1D:
    case 0x25: case 0x37:
        return kDos850;
    case 0x00: case 0x03: case 0x57: case 0x58: case 0x59:
        return kAnsi1252;
    default:
        return nullptr;
    }
}

// Little-endian: the lowest byte comes first, so 10 27 00 00 (hex) gives 0x2710 = 10000. Each byte
// passes through quint8 because a plain char may be signed, and its sign would spill into the
// higher bits.
quint32 leer32(const QByteArray& b, int i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}
quint16 leer16(const QByteArray& b, int i) { return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8); }

// Being noreturn, it ends the checks in Abrir for good: the code after each call may rely on the
// condition that was tested.
[[noreturn]] void noEsTabla(const QString& fichero, const QString& por)
{
    throw ErrorNumerado(kErrorNoEsTabla, QStringLiteral("El fichero %1 no es una tabla dBASE que el programa sepa "
                                                        "escribir: %2")
                                             .arg(fichero, por));
}

} // namespace

// ---- The table ---------------------------------------------------------------

TablaDbase TablaDbase::Abrir(const QString& ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    QFile f(ruta);
    // A folder with that name is refused like a missing file.
    if (!QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly))
        throw ErrorNumerado(kErrorFicheroNoEncontrado,
                            QStringLiteral("No se encuentra el fichero %1 (%2)").arg(nombre, QFileInfo(ruta).absoluteFilePath()));
    // readAll gives back whatever it could read when it fails, so the error state is tested
    // separately; otherwise a partial read would pass for a short file.
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErrorNumerado(kErrorFicheroNoEncontrado,
                            QStringLiteral("No se puede leer el fichero %1: %2").arg(nombre, f.errorString()));
    // 33 bytes are the 32 of the fixed part of the header plus the field terminator. From here on
    // the fixed positions up to byte 29 can be read.
    if (datos.size() < 33)
        noEsTabla(nombre, QStringLiteral("es demasiado corto"));
    // The low three bits hold the version and the others are flags, so a first byte of 0x83 counts
    // as version 3.
    const quint8 version = quint8(datos[0]) & 0x07;
    if (version != 3 && version != 4 && version != 5)
        noEsTabla(nombre, QStringLiteral("su cabecera no es de dBASE III o IV"));

    TablaDbase t;
    t.ruta_ = ruta;
    const int largoCabecera = leer16(datos, 8);
    t.longitudRegistro_ = leer16(datos, 10);
    // The header must lie inside the file, which keeps every index of the descriptor loop below
    // within datos.
    if (largoCabecera < 33 || largoCabecera > datos.size() || t.longitudRegistro_ < 1)
        noEsTabla(nombre, QStringLiteral("su cabecera está dañada"));
    t.paginaCodigos_ = PaginaDeControlador(quint8(datos[29]));
    if (!t.paginaCodigos_)
        noEsTabla(nombre, QStringLiteral("su página de códigos (controlador de idioma %1) no es de Europa occidental")
                              .arg(quint8(datos[29])));
    // The year is stored as an offset from 1900: 124 means 2024. A date that doesn't exist gives
    // an invalid QDate and isn't a reason to refuse the file.
    t.fecha_ = QDate(1900 + quint8(datos[1]), quint8(datos[2]), quint8(datos[3]));

    // The field descriptors, 32 bytes each, up to the 0x0D terminator.
    int desplazamiento = 1;
    // Offsets start at 1 because byte 0 of each record is its deletion mark, which belongs to no
    // field.
    int i = 32;
    // The loop stops at the terminator or when a full descriptor no longer fits in the header. Ten
    // fields need 32 + 10 * 32 + 1 = 353 bytes: i ends at 352, where the terminator must stand.
    for (; i + 32 <= largoCabecera && datos[i] != '\r'; i += 32) {
        CampoDbase c;
        // The name takes up to 11 bytes and ends at the first zero byte; what follows that byte is
        // ignored.
        c.nombre = QString::fromLatin1(datos.mid(i, 11).split('\0').value(0)).trimmed();
        c.tipo = datos[i + 11];
        c.longitud = quint8(datos[i + 16]);
        c.decimales = quint8(datos[i + 17]);
        c.desplazamiento = desplazamiento;
        // A width of zero is refused, so poner can subtract 1 from the width of a logical column
        // without going negative.
        if (c.nombre.isEmpty() || c.longitud == 0)
            noEsTabla(nombre, QStringLiteral("la descripción de su campo %1 está dañada").arg(t.campos_.size() + 1));
        desplazamiento += c.longitud;
        t.campos_.push_back(c);
    }
    if (i >= largoCabecera || datos[i] != '\r' || t.campos_.empty())
        noEsTabla(nombre, QStringLiteral("su lista de campos está dañada"));
    // Fields of 10, 8 and 12 characters must give records of 1 + 30 = 31 bytes. With any other
    // length the offsets couldn't be trusted, and poner would write over the wrong column.
    if (desplazamiento != t.longitudRegistro_)
        noEsTabla(nombre, QStringLiteral("la longitud de sus registros no es la suma de sus campos"));
    // Kept byte for byte, so whatever the program doesn't interpret in the header goes back to the
    // file as it came.
    t.cabecera_ = datos.left(largoCabecera);

    // Held in 64 bits so that the count times the record length can't overflow in the check below.
    // Bytes after the last declared record, such as the end-of-file mark, are accepted and
    // dropped.
    const qint64 cuantos = leer32(datos, 4);
    if (largoCabecera + cuantos * t.longitudRegistro_ > datos.size())
        noEsTabla(nombre, QStringLiteral("tiene menos registros de los que dice su cabecera"));
    t.registros_.reserve(size_t(cuantos));
    // Records marked as deleted are loaded too, with their mark, so they count in the row numbers
    // and are written back.
    for (qint64 r = 0; r < cuantos; ++r)
        t.registros_.push_back(datos.mid(int(largoCabecera + r * t.longitudRegistro_), t.longitudRegistro_));
    return t;
}

QString TablaDbase::nombreFichero() const { return QFileInfo(ruta_).fileName(); }

// Compares without regard to case and gives null when there is no such field. The pointer leads
// into the table's own list, so it is good only while the table lives.
const CampoDbase* TablaDbase::campo(const QString& nombre) const
{
    for (const CampoDbase& c : campos_)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Throws at the first missing name, which lets a caller find out that a file doesn't fit before
// composing any row.
void TablaDbase::exigirCampos(const QStringList& nombres) const
{
    for (const QString& n : nombres)
        if (!campo(n))
            throw ErrorNumerado(kErrorCampoNoEncontrado,
                                QStringLiteral("El fichero %1 no tiene el campo %2").arg(nombreFichero(), n));
}

RegistroDbase TablaDbase::registro(int i) const
{
    ComprobarSubindice(i >= 0 && i < numeroRegistros());
    return RegistroDbase(this, registros_[size_t(i)]);
}

// All spaces means a record not marked as deleted whose columns all read as null. The row isn't
// part of the table until anadir receives it, and it holds the table's address, so the table must
// outlive it and stay where it is.
RegistroDbase TablaDbase::nuevo() const { return RegistroDbase(this, QByteArray(longitudRegistro_, ' ')); }

void TablaDbase::comprobarRegistro(const RegistroDbase& r) const
{
    // Rows are matched by the address of their table, not by layout: one taken from another
    // opening of the same file is refused. The length check protects the fixed record size of the
    // file.
    if (r.tabla_ != this || r.bytes_.size() != longitudRegistro_)
        throw ErrorNumerado(kErrorTipoCampo,
                            QStringLiteral("El registro no es de la tabla %1").arg(nombreFichero()));
}

void TablaDbase::anadir(const RegistroDbase& registro)
{
    comprobarRegistro(registro);
    registros_.push_back(registro.bytes_);
}

RegistroDbase TablaDbase::ultimo() const
{
    if (registros_.empty())
        throw ErrorNumerado(3021, QStringLiteral("La tabla %1 no tiene registros").arg(nombreFichero()));
    return RegistroDbase(this, registros_.back());
}

// Takes a full row, usually the one from ultimo after changes with poner; those changes don't
// reach the table until this call.
void TablaDbase::reescribirUltimo(const RegistroDbase& registro)
{
    comprobarRegistro(registro);
    if (registros_.empty())
        throw ErrorNumerado(3021, QStringLiteral("La tabla %1 no tiene registros").arg(nombreFichero()));
    registros_.back() = registro.bytes_;
}

// Builds the whole file image: the header with its date and count replaced, the rows in order, and
// the end mark. The table itself isn't changed.
QByteArray TablaDbase::contenido(const QDate& fecha) const
{
    QByteArray b = cabecera_;
    b[1] = char(fecha.year() - 1900);
    b[2] = char(fecha.month());
    b[3] = char(fecha.day());
    const quint32 n = quint32(registros_.size());
    // The count goes lowest byte first, as leer32 reads it: 10000 is written as 10 27 00 00 (hex).
    for (int i = 0; i < 4; ++i)
        b[4 + i] = char((n >> (8 * i)) & 0xFF);
    b.reserve(b.size() + int(registros_.size()) * longitudRegistro_ + 1);
    for (const QByteArray& r : registros_)
        b += r;
    b += char(0x1A); // end of file
    return b;
}

void TablaDbase::guardar(const QString& ruta, const QDate& fecha)
{
    QSaveFile f(ruta);
    const QByteArray b = contenido(fecha);
    // QSaveFile writes to a temporary file and puts it in the place of the target on commit. The
    // commit is reached only if every byte was written, so a failure before it leaves an existing
    // file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
        throw ErrorNumerado(kErrorEscritura, QStringLiteral("No se puede escribir el fichero %1: %2")
                                                 .arg(QFileInfo(ruta).absoluteFilePath(), f.errorString()));
    // Updated only after a successful write. ruta_ stays as it was, so error messages go on naming
    // the file that was opened even when the table is saved elsewhere.
    fecha_ = fecha;
}

// Gives exactly one byte per UTF-16 unit, so the size of the result can be compared directly with
// the width of a column.
QByteArray TablaDbase::codificar(const QString& texto) const
{
    QByteArray b;
    b.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 128) {
            b += char(u);
            continue;
        }
        char byte = '?'; // a character the code page lacks
        for (int i = 0; i < 128; ++i)
            if (paginaCodigos_[i] == u) {
                byte = char(128 + i);
                break;
            }
        b += byte;
    }
    return b;
}

QString TablaDbase::descodificar(const QByteArray& bytes) const
{
    QString s;
    s.reserve(bytes.size());
    for (const char ch : bytes) {
        const quint8 b = quint8(ch);
        s += b < 128 ? QChar(b) : QChar(paginaCodigos_[b - 128] ? paginaCodigos_[b - 128] : u'?');
    }
    return s;
}

// ---- One row -----------------------------------------------------------------

void RegistroDbase::poner(const QString& nombre, const QVariant& valor)
{
    // The column's bytes are composed in full before the row is touched, so a value that is
    // refused leaves the row as it was.
    const CampoDbase* c = tabla_->campo(nombre);
    const QString fichero = tabla_->nombreFichero();
    if (!c)
        throw ErrorNumerado(kErrorCampoNoEncontrado, QStringLiteral("El fichero %1 no tiene el campo %2").arg(fichero, nombre));
    auto otroTipo = [&](const QString& que) -> ErrorNumerado {
        return ErrorNumerado(kErrorTipoCampo, QStringLiteral("El campo %1 del fichero %2 es de tipo %3 y no admite %4")
                                                  .arg(c->nombre, fichero, QChar::fromLatin1(c->tipo), que));
    };
    auto estrecho = [&](const QString& texto) -> ErrorNumerado {
        return ErrorNumerado(kErrorCampoEstrecho,
                             QStringLiteral("El campo %1 del fichero %2 (%3 caracteres) no es bastante ancho para «%4»")
                                 .arg(c->nombre, fichero)
                                 .arg(c->longitud)
                                 .arg(texto));
    };

    QByteArray bytes;
    // Tested before the type of the column, so null can blank a column of any type, even one whose
    // values are refused below.
    if (valor.isNull()) {
        bytes = QByteArray(c->longitud, ' ');
    } else if (c->tipo == 'C') {
        if (valor.typeId() != QMetaType::QString)
            throw otroTipo(QStringLiteral("un valor que no es texto"));
        const QString texto = valor.toString();
        bytes = tabla_->codificar(texto);
        // Text that is too long is refused, not cut. Shorter text is padded on the right, and
        // valor strips that padding again, so trailing spaces of the original text don't survive.
        if (bytes.size() > c->longitud)
            throw estrecho(texto);
        bytes += QByteArray(c->longitud - bytes.size(), ' ');
    } else if (c->tipo == 'N' || c->tipo == 'F') {
        bool numero = false;
        // The type of the value itself counts: a text such as "12" is refused although it could be
        // converted.
        switch (valor.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float:
            numero = true;
            break;
        default:
            break;
        }
        if (!numero)
            throw otroTipo(QStringLiteral("un valor que no es un número"));
        const double v = valor.toDouble();
        double r = Redondear(v, c->decimales);
        // Refuses a value that would lose decimals while tolerating binary noise. With two
        // decimals, 0.1 + 0.2 passes as 0.30, but 12.345 is 0.005 away from either neighbour and
        // is refused.
        if (!std::isfinite(v) || std::fabs(r - v) > 1e-9 * std::max(1.0, std::fabs(v)))
            throw ErrorNumerado(kErrorCampoEstrecho,
                                QStringLiteral("El campo %1 del fichero %2 tiene %3 decimales y no puede guardar %4")
                                    .arg(c->nombre, fichero)
                                    .arg(c->decimales)
                                    .arg(QString::number(v, 'g', 15)));
        if (r == 0)
            r = 0; // never "-0"
        const QString texto = QString::number(r, 'f', c->decimales);
        // The sign and the decimal point take up width too: -123.45 needs 7 characters.
        if (texto.size() > c->longitud)
            throw estrecho(texto);
        // Numbers are aligned to the right: 12.5 in a column of 10 with two decimals becomes five
        // spaces and "12.50".
        bytes = QByteArray(c->longitud - int(texto.size()), ' ') + texto.toLatin1();
    } else if (c->tipo == 'D') {
        QDate d;
        if (valor.typeId() == QMetaType::QDate)
            d = valor.toDate();
        else if (valor.typeId() == QMetaType::QDateTime)
            d = valor.toDateTime().date();
        else
            throw otroTipo(QStringLiteral("un valor que no es una fecha"));
        if (c->longitud != 8)
            throw estrecho(d.toString(QStringLiteral("yyyyMMdd")));
        // An invalid date and the zero date are both stored as blanks, which valor reads back as
        // null. The time of a QDateTime is dropped.
        bytes = !d.isValid() || d == FechaCero() ? QByteArray(8, ' ') : d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    } else if (c->tipo == 'L') {
        if (valor.typeId() != QMetaType::Bool)
            throw otroTipo(QStringLiteral("un valor que no es sí o no"));
        bytes = QByteArray(1, valor.toBool() ? 'T' : 'F') + QByteArray(c->longitud - 1, ' ');
    } else {
        throw otroTipo(QStringLiteral("valores de este programa"));
    }
    // The bytes replaced and the new ones have the width of the column, so the row keeps its
    // length and the other columns their offsets.
    bytes_.replace(c->desplazamiento, c->longitud, bytes);
}

QVariant RegistroDbase::valor(const QString& nombre) const
{
    const CampoDbase* c = tabla_->campo(nombre);
    if (!c)
        throw ErrorNumerado(kErrorCampoNoEncontrado,
                            QStringLiteral("El fichero %1 no tiene el campo %2").arg(tabla_->nombreFichero(), nombre));
    const QByteArray bytes = bytes_.mid(c->desplazamiento, c->longitud);
    // Blank means null for every type, so an empty text that was stored comes back as null and not
    // as "".
    if (bytes.trimmed().isEmpty())
        return {};
    switch (c->tipo) {
    case 'C': {
        // Only trailing spaces are padding; leading ones belong to the text and are kept.
        QByteArray b = bytes;
        while (b.endsWith(' '))
            b.chop(1);
        return tabla_->descodificar(b);
    }
    case 'N':
    case 'F':
        // Whole numbers come back as double too, whatever integer type was stored.
        return bytes.trimmed().toDouble();
    case 'D':
        return QDate::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyyMMdd"));
    case 'L': {
        const char l = bytes.trimmed().at(0);
        if (l == 'T' || l == 't' || l == 'Y' || l == 'y')
            return true;
        if (l == 'F' || l == 'f' || l == 'N' || l == 'n')
            return false;
        // A mark that is neither yes nor no, such as "?", reads as null.
        return {};
    }
    default:
        // Columns of other types can be read as raw text, spaces included, though poner accepts
        // nothing but null for them.
        return tabla_->descodificar(bytes);
    }
}

} // namespace brv::dbase
