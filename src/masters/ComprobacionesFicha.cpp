/*
 * Decides whether a person's record may be stored. An identification is stripped to bare capitals,
 * sorted into a kind by its shape, and then its control character is worked out again and compared
 * with the one typed. The message functions sit on top of that, and the check of the whole record
 * runs them together with the bank checks, stopping at the first refusal.
 */
#include "masters/ComprobacionesFicha.h"

#include "core/modComprobacionesEspana.h"

#include <QRegularExpression>

namespace brv {

namespace {

// The letter of a number written in digits (the NIF and NIE letter).
QChar letraDeFicha(const QString& cifras)
{
    // Callers pass digits only, since the shape was matched first; toLongLong would turn other
    // text into 0 and give a letter for it.
    return LetraNif(cifras.toLongLong());
}

// A company's control: the digits in odd places doubled and their figures
// added, the even places added, ten minus the last figure of the sum.
int controlCifFicha(const QString& siete)
{
    // Needs exactly seven digits. For 1234567 the odd places give 2+6+1+5=14 and the even ones
    // 2+4+6=12; the sum 26 ends in 6, so the control is 4.
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = siete.at(i).digitValue();
        if (i % 2 == 0) {
            const int doble = d * 2;
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    // The outer remainder turns the 10 of a sum ending in 0 into a control of 0.
    return (10 - suma % 10) % 10;
}


} // namespace

QString NormalizarIdentificacion(const QString& identificacion)
{
    QString t = identificacion.toUpper();
    t.remove(QRegularExpression(QStringLiteral("[\\s\\-\\.]")));
    return t;
}

// The first letters of the three patterns do not overlap (K, L, M for a NIF, X, Y, Z for a NIE,
// neither group in the CIF list), so the order of the tests does not alter the answer.
ClaseIdentificacion ClasificarIdentificacion(const QString& identificacion)
{
    const QString t = NormalizarIdentificacion(identificacion);
    if (t.isEmpty())
        return ClaseIdentificacion::Vacia;
    static const QRegularExpression nif(QStringLiteral("^([0-9]{1,8}|[KLM][0-9]{7})[A-Z]$"));
    static const QRegularExpression nie(QStringLiteral("^[XYZ][0-9]{7}[A-Z]$"));
    static const QRegularExpression cif(QStringLiteral("^[ABCDEFGHJNPQRSUVW][0-9]{7}[0-9A-J]$"));
    if (nif.match(t).hasMatch())
        return ClaseIdentificacion::Nif;
    if (nie.match(t).hasMatch())
        return ClaseIdentificacion::Nie;
    if (cif.match(t).hasMatch())
        return ClaseIdentificacion::Cif;
    return ClaseIdentificacion::Otra;
}

bool NifValido(const QString& nif)
{
    const QString t = NormalizarIdentificacion(nif);
    if (ClasificarIdentificacion(t) != ClaseIdentificacion::Nif)
        return false;
    // K, L and M numbers take their letter from the seven digits.
    const QString cifras = t.at(0).isDigit() ? t.chopped(1) : t.mid(1, 7);
    return letraDeFicha(cifras) == t.back();
}

bool NieValido(const QString& nie)
{
    // Y1234567 is checked as the number 11234567.
    const QString t = NormalizarIdentificacion(nie);
    if (ClasificarIdentificacion(t) != ClaseIdentificacion::Nie)
        return false;
    // X, Y and Z stand for 0, 1 and 2 in front of the seven digits.
    const QString cifras = QString::number(t.at(0).unicode() - 'X') + t.mid(1, 7);
    return letraDeFicha(cifras) == t.back();
}

bool CifValido(const QString& cif)
{
    const QString t = NormalizarIdentificacion(cif);
    if (ClasificarIdentificacion(t) != ClaseIdentificacion::Cif)
        return false;
    // The control indexes the letters from J for 0: a control of 4 may be written as "4" or "D",
    // and the company letter decides which of them is accepted.
    const int c = controlCifFicha(t.mid(1, 7));
    const QChar digito = QChar(u'0' + c);
    const QChar letra = QStringLiteral("JABCDEFGHI").at(c);
    const QChar tipo = t.at(0);
    const QChar control = t.back();
    // Public bodies, foreign and non-resident entities carry a letter;
    // companies of the common forms a digit; the rest either.
    if (QStringLiteral("KPQRSNW").contains(tipo))
        return control == letra;
    if (QStringLiteral("ABEH").contains(tipo))
        return control == digito;
    return control == digito || control == letra;
}

QString ErrorIdentificacionFiscal(const QString& identificacion)
{
    // An empty or unrecognised identification falls through to the empty message, so it does not
    // stop the save.
    switch (ClasificarIdentificacion(identificacion)) {
    case ClaseIdentificacion::Nif:
        return NifValido(identificacion) ? QString() : kErrorLetraNif;
    case ClaseIdentificacion::Nie:
        return NieValido(identificacion)
                   ? QString()
                   : QStringLiteral("Error, la letra del NIE no corresponde con el dato. Revise el número de NIE.");
    case ClaseIdentificacion::Cif:
        return CifValido(identificacion)
                   ? QString()
                   : QStringLiteral("Error, el carácter de control del CIF no corresponde con el dato. Revise el "
                                    "número de CIF.");
    case ClaseIdentificacion::Vacia:
    case ClaseIdentificacion::Otra:
        break;
    }
    return QString();
}

std::optional<RechazoPersona> RechazoDatosPersona(const QString& nif, const CuentaBancaria& cuenta, const QString& iban,
                                                  const QString& bic)
{
    if (QString e = ErrorIdentificacionFiscal(nif); !e.isEmpty())
        return RechazoPersona{CampoPersona::Nif, e};
    // The bank check answers only a text, so the field to point at is told by comparing that text
    // with the control digit message.
    if (QString e = ErrorCuentaBancaria(cuenta); !e.isEmpty())
        return RechazoPersona{e == kErrorDigitoControl ? CampoPersona::DigitosControl : CampoPersona::Cuenta, e};
    if (QString e = ErrorIban(iban.toUpper(), cuenta); !e.isEmpty())
        return RechazoPersona{CampoPersona::Iban, e};
    if (QString e = ErrorBic(bic.toUpper()); !e.isEmpty())
        return RechazoPersona{CampoPersona::Bic, e};
    return std::nullopt;
}

} // namespace brv
