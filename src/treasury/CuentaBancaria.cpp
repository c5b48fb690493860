/*
 * Checks Spanish accounts, IBAN prefixes and BICs, by form first and by arithmetic afterwards.
 * DigitosControlDe computes the domestic control digits on which the account checks rest, and
 * ErrorIban in turn needs ErrorCuentaBancaria to accept the account before comparing prefixes. No
 * state is kept between calls, and only PedirPrefijoIban talks to the user.
 */
#include "treasury/CuentaBancaria.h"

#include "core/Dialogos.h"
#include "core/modComprobacionesEspana.h"
#include "schema/iban.h"
#include "treasury/BIC.h"

namespace brv {

bool SoloCifras(const QString& t, int longitud)
{
    // Empty text passes when the length asked for is 0.
    if (t.size() != longitud)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString DigitosControlDe(const CuentaBancaria& c)
{
    if (!SoloCifras(c.entidad, 4) || !SoloCifras(c.sucursal, 4) || !SoloCifras(c.cuenta, 10))
        return QString();
    return DigitosControlCuenta(c.entidad + c.sucursal, c.cuenta);
}

QString ErrorCuentaBancaria(const CuentaBancaria& c)
{
    // An account without a number is accepted even when the entity or branch is filled in.
    if (c.sinNumero())
        return QString();
    if (!SoloCifras(c.entidad, 4) || !SoloCifras(c.sucursal, 4) || !SoloCifras(c.dc, 2) || !SoloCifras(c.cuenta, 10))
        return QStringLiteral("La cuenta bancaria está incompleta: entidad (4 cifras), sucursal (4 cifras), "
                              "D.C. (2 cifras) y cuenta (10 cifras).");
    if (DigitosControlDe(c) != c.dc)
        return kErrorDigitoControl;
    return QString();
}

AccionDigitosControl DecidirDigitosControl(const QString& tecleados, const QString& calculados)
{
    // Tested first, so typed digits are not called different while the rest of the account is
    // incomplete.
    if (calculados.isEmpty())
        return AccionDigitosControl::SinCalculo;
    if (tecleados.trimmed().isEmpty())
        return AccionDigitosControl::Escribir;
    return tecleados.trimmed() == calculados ? AccionDigitosControl::Correctos : AccionDigitosControl::Distintos;
}

RevisionDigitosControl RevisarDigitosControl(const CuentaBancaria& c, bool comprobar)
{
    const QString calculados = DigitosControlDe(c);
    switch (DecidirDigitosControl(c.dc, calculados)) {
    case AccionDigitosControl::Escribir:
        // With `comprobar` the empty box is an error and nothing is offered; without it the
        // computed digits go back for the caller to write.
        return comprobar ? RevisionDigitosControl{QString(), true} : RevisionDigitosControl{calculados, false};
    case AccionDigitosControl::Distintos:
        return {QString(), true};
    case AccionDigitosControl::Correctos:
    case AccionDigitosControl::SinCalculo:
        break;
    }
    return {};
}

QString ErrorFormaIban(const QString& prefijo)
{
    if (prefijo.isEmpty() || EsPrefijoIban(prefijo))
        return QString();
    return QStringLiteral("El IBAN debe ser el código del país y sus dos dígitos de control (por ejemplo ES91). "
                          "Pulse \"Calcular IBAN\" o déjelo vacío.");
}

QString ErrorIban(const QString& iban, const CuentaBancaria& c)
{
    if (iban.isEmpty())
        return QString();
    // The form comes first, so that the two leftmost characters used below are known to be a
    // country.
    if (const QString forma = ErrorFormaIban(iban); !forma.isEmpty())
        return forma;
    // sinNumero is asked separately because ErrorCuentaBancaria accepts an account without a
    // number.
    if (c.sinNumero() || !ErrorCuentaBancaria(c).isEmpty())
        return QStringLiteral("El IBAN necesita la cuenta bancaria completa.");
    // The prefix is computed again for its own country and compared whole.
    if (CalcularControlIban(c.completa(), iban.left(2)) != iban)
        return QStringLiteral("El IBAN no corresponde con la cuenta bancaria. Pulse \"Calcular IBAN\".");
    return QString();
}

QString ErrorBic(const QString& bic)
{
    if (bic.isEmpty() || EsBic(bic))
        return QString();
    // EsBic refuses the placeholder, so it arrives here and gets a message of its own instead of
    // the one about form.
    if (bic == kBicDesconocido)
        return QStringLiteral("La entidad no está en la tabla de bancos: escriba el BIC del banco o deje el campo "
                              "vacío.");
    return QStringLiteral("El BIC debe tener 8 u 11 letras y cifras (por ejemplo CAIXESBBXXX).");
}

std::optional<QString> PedirPrefijoIban(const QString& cuenta, const QString& titulo)
{
    const std::optional<QString> pais = PedirTextoDialogo(QStringLiteral("Codigo Del pais España = ES"),
                                                          QStringLiteral("Calculo IBAN"), QStringLiteral("ES"));
    if (!pais || pais->trimmed().isEmpty())
        return std::nullopt;
    // A domestic account is digits: a letter would be read as nothing and
    // give check digits of another account.
    QString cifras = cuenta;
    cifras.remove(QLatin1Char(' '));
    // Passing the text's own size tests the characters and not the length. Anything but digits
    // leaves the prefix empty, which the test below refuses.
    const QString prefijo = SoloCifras(cifras, int(cifras.size())) ? CalcularControlIban(cifras, pais->trimmed()) : QString();
    if (!EsPrefijoIban(prefijo)) {
        Mensaje(QStringLiteral("No se puede calcular el IBAN de esta cuenta. Revise todos los campos bancarios."),
                Botones::Aceptar, Icono::Critico, titulo);
        return std::nullopt;
    }
    return prefijo;
}

bool IbanValido(const QString& iban)
{
    QString t = iban.toUpper();
    t.remove(QLatin1Char(' '));
    // Five is the four-character prefix plus at least one character of the account; 34 is the
    // longest IBAN the standard allows.
    if (t.size() < 5 || t.size() > 34)
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool letra = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Positions 0 and 1 must be letters, 2 and 3 digits, and the rest may be either.
        if (i < 2 ? !letra : i < 4 ? !cifra : !(letra || cifra))
            return false;
    }
    if (t.startsWith(QLatin1String("ES")) && (t.size() != 24 || !SoloCifras(t.mid(4), 20)))
        return false;
    // The account, then the country and its check digits, letters as two
    // digits (A = 10 ... Z = 35); the remainder modulo 97 must be 1.
    const QString reordenado = t.mid(4) + t.left(4);
    int resto = 0;
    for (QChar c : reordenado) {
        const int v = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        // Only the remainder is carried, as the whole number would not fit an integer. From 5, the
        // letter E (14) gives 514 % 97 = 29, and a following 9 gives 299 % 97 = 8.
        resto = (v >= 10 ? resto * 100 + v : resto * 10 + v) % 97;
    }
    return resto == 1;
}

bool DigitosControlEspanaValidos(const QString& iban)
{
    QString t = iban.toUpper();
    t.remove(QLatin1Char(' '));
    if (!t.startsWith(QLatin1String("ES")))
        return true;
    // After the four-character prefix come entity, branch, control digits and number, at positions
    // 4, 8, 12 and 14.
    const CuentaBancaria c{t.mid(4, 4), t.mid(8, 4), t.mid(12, 2), t.mid(14, 10)};
    // The digits are tested first: an empty control part would otherwise equal the empty answer of
    // an account that cannot be computed.
    return SoloCifras(c.dc, 2) && DigitosControlDe(c) == c.dc;
}

} // namespace brv
