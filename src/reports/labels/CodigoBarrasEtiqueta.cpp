#include "reports/labels/CodigoBarrasEtiqueta.h"

#include "masters/Codigo39.h"
#include "platform/print/Superficie.h"

namespace brv {

namespace {

constexpr int kInicio = 1;
constexpr int kParada = 2;
constexpr int kUltimoCodigo = 90;

// The code of one character of the reference in capitals, or -1 when it has none.
int CodigoEnSimbolo(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u > kUltimoCodigo ? -1 : int(u);
}

bool CaracterCodificable(int codigo)
{
    return codigo > kParada && !PatronesCodigo39(codigo).isEmpty();
}

} // namespace

QString PatronesCodigo39(int codigo)
{
    if (codigo == kInicio || codigo == kParada)
        return PatronCodigo39(u'*');
    if (codigo < 32 || codigo > kUltimoCodigo || codigo == '*')
        return {};
    return PatronCodigo39(QChar(char16_t(codigo)));
}

bool ReferenciaCodificable(const QString& referencia)
{
    for (const QChar c : referencia)
        if (!CaracterCodificable(CodigoEnSimbolo(c)))
            return false;
    return true;
}

double AnchoCodigo39(const QString& referencia)
{
    return 2 * kZonaSilencioCodigo39 + kModuloCodigo39 + 13 * kModuloCodigo39 * double(referencia.size() + 2);
}

bool dibuja_codigo39(SuperficieImpresion& s, const QString& referencia, double x, double y)
{
    if (!ReferenciaCodificable(referencia))
        return false;
    const auto cm = [](double twips) { return CentimetrosDeTwips(twips); };
    const double abajo = y + kAltoCodigo39;
    // The gaps and the quiet zones white in one piece, then the bars on them.
    s.dibujarCuadro(cm(x), cm(y), cm(x + AnchoCodigo39(referencia)), cm(abajo), Qt::white, true);
    double pluma = x + kZonaSilencioCodigo39;
    const auto caracter = [&](int codigo) {
        for (const QChar e : PatronesCodigo39(codigo)) {
            pluma += kModuloCodigo39; // the gap before a bar, or a blank's widening
            if (e == u' ')
                continue;
            const double ancho = e == u'2' ? 2 * kModuloCodigo39 : kModuloCodigo39;
            s.dibujarCuadro(cm(pluma), cm(y), cm(pluma + ancho), cm(abajo), Qt::black, true);
            pluma += ancho;
        }
    };
    caracter(kInicio);
    for (const QChar c : referencia)
        caracter(CodigoEnSimbolo(c));
    caracter(kParada);
    return true;
}

} // namespace brv
