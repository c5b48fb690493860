/*
 * Draws one label at its row and column of the sheet. imprime_etiquetas sets the font, finds the
 * place of the label and hands over to one of three layouts, chosen by the table name: free lines,
 * article or address. The layouts share a PosicionEtiqueta as a cursor, which
 * imprime_siguiente_linea moves down until the next line would no longer fit. Record fields come
 * through a CamposEtiqueta function, so the layouts do not care whether a row already read or a
 * lookup by key supplies them. ContextoEtiquetas carries the sheet settings and the tax rates from
 * label to label.
 */
#include "reports/labels/DibujoEtiquetas.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/print/Superficie.h"
#include "reports/labels/CodigoBarrasEtiqueta.h"

#include <cmath>

namespace brv {

namespace {

const QString kTablaArticulosEtiqueta = QStringLiteral("Articulos");
// This level is no field of the article: TextoPrecioEtiqueta compares against this text and works
// the price out, while any other level is used as a field name.
const QString kPrecioConIvaEtiqueta = QStringLiteral("PVP1 con IVA");

void ImprimirLineaEn(SuperficieImpresion& s, double x, double y, const QString& texto)
{
    s.setPosicion(CentimetrosDeTwips(x), CentimetrosDeTwips(y));
    s.imprimir(texto);
}

QString Campo(const CamposEtiqueta& campos, const char* campo)
{
    return campos(QString::fromUtf8(campo));
}

// The postal code as at least five digits: 8001 prints 08001, nothing 00000.
QString CodigoPostalEtiqueta(const QString& texto)
{
    return FormatearValor(QVariant(ConvertirTextoALong(texto)), 99);
}

void EtiquetaDireccion(SuperficieImpresion& s, PosicionEtiqueta& p, const EstadoEtiquetas& e, const CamposEtiqueta& campos)
{
    const bool razonSocial = e.tabla == QLatin1String("Clientes") || e.tabla == QLatin1String("Proveedores");
    // The delivery address applies to customers alone; for other tables the flag is ignored.
    const bool envio = e.tabla == QLatin1String("Clientes") && e.datosEnvio;
    const QString nombre = Campo(campos, razonSocial ? "Razon Social" : "Nombre");
    const QString domicilio = Campo(campos, envio ? "Domicilio Envio" : "Domicilio");
    const QString postal = CodigoPostalEtiqueta(Campo(campos, envio ? "Codigo Postal Envio" : "Codigo Postal"));
    const QString poblacion = Campo(campos, envio ? "Poblacion Envio" : "Poblacion");
    const QString provincia = Campo(campos, envio ? "Provincia Envio" : "Provincia");

    ImprimirLineaEn(s, p.XTexto, p.YTexto, nombre);
    if (!imprime_siguiente_linea(s, p, domicilio))
        return;
    if (!imprime_siguiente_linea(s, p, postal))
        return;
    // The town beside the postal code, on the same line.
    ImprimirLineaEn(s, p.XTexto + std::floor(p.T * 3.5), p.YTexto, poblacion);
    // The town did not move the cursor, so the province goes one step below the postal code. With
    // a 10-point font (T = 200) the town starts 700 twips to the right of the code.
    imprime_siguiente_linea(s, p, provincia);
}

// An empty line still moves the cursor, so the lines after it keep their places on the label.
void EtiquetaSola(SuperficieImpresion& s, PosicionEtiqueta& p, const EstadoEtiquetas& e)
{
    ImprimirLineaEn(s, p.XTexto, p.YTexto, e.lineas[0]);
    for (size_t i = 1; i < e.lineas.size(); ++i)
        if (!imprime_siguiente_linea(s, p, e.lineas[i]))
            return;
}

// Models 1 and 2 start with the bar code, 3 and 4 with the reference; the description follows in
// all four, and the price in 2 and 3 only. The result tells whether a wanted bar code was drawn,
// not whether every line fitted.
bool EtiquetaArticulo(SuperficieImpresion& s, PosicionEtiqueta& p, ContextoEtiquetas& c, const EstadoEtiquetas& e,
                      const QString& codigo, const CamposEtiqueta& campos)
{
    const QString descripcion = Campo(campos, "Descripcion");
    const int modelo = e.modelo;
    if (modelo < 1 || modelo > 4)
        return true;
    // The price is worked out before anything of the label is drawn.
    QString precio;
    if (modelo == 2 || modelo == 3)
        precio = QStringLiteral("PVP: ") + TextoPrecioEtiqueta(campos, c, modelo == 2 ? e.pvp2 : e.pvp3, e.dual);
    const QString referencia = QStringLiteral("Ref: ") + codigo;

    bool barras = true;
    if (modelo == 1 || modelo == 2) {
        // When the reference cannot be encoded, its space stays blank and the texts are still
        // printed at their usual height.
        barras = dibuja_codigo39(s, codigo, p.XTexto, p.YTexto);
        // The reference a fifth of the font height below the bars.
        p.YTexto += kAltoCodigo39 + std::floor(p.T / 5);
        // The same limit test as in imprime_siguiente_linea, repeated because the step here is the
        // height of the bars and not that of a line.
        if (p.YTexto + p.T >= p.YLimite)
            return barras;
        ImprimirLineaEn(s, p.XTexto, p.YTexto, referencia);
    } else {
        ImprimirLineaEn(s, p.XTexto, p.YTexto, referencia);
    }
    if (!imprime_siguiente_linea(s, p, descripcion))
        return barras;
    if (modelo == 2 || modelo == 3)
        imprime_siguiente_linea(s, p, precio);
    return barras;
}

} // namespace

// Rows and columns count from 1. On 70 × 35 mm labels with a 9 mm top page margin, no left one and
// 1 mm label margins, row 2 and column 3 put the text at 141 mm across and 45 mm down, with the
// limit at 78 mm.
PosicionEtiqueta PosicionDeEtiqueta(const HojaEtiquetas& h, qint16 Fila, qint16 Columna)
{
    const double arriba = TwipsDeMilimetros(h.margenPagSuperior) + (Fila - 1) * TwipsDeMilimetros(h.altoEtiqueta);
    PosicionEtiqueta p;
    p.YTexto = arriba + TwipsDeMilimetros(h.margenEtiSuperior);
    p.YLimite = arriba + TwipsDeMilimetros(h.altoEtiqueta) - TwipsDeMilimetros(h.margenEtiInferior);
    p.XTexto = TwipsDeMilimetros(h.margenPagIzquierdo) + (Columna - 1) * TwipsDeMilimetros(h.anchoEtiqueta)
               + TwipsDeMilimetros(h.margenEtiIzquierdo);
    p.T = h.tamanoFuente * 20;
    return p;
}

bool imprime_siguiente_linea(SuperficieImpresion& s, PosicionEtiqueta& p, const QString& Texto)
{
    // At T = 200 the step is 240 twips. The cursor moves even when the line is then refused, so a
    // caller stops at the first false. A line ending exactly on the limit is refused too.
    p.YTexto += p.T + std::floor(p.T / 5);
    if (p.YTexto + p.T >= p.YLimite)
        return false;
    ImprimirLineaEn(s, p.XTexto, p.YTexto, Texto);
    return true;
}

CamposEtiqueta CamposPorClave(const QString& tabla, const QVariant& clave)
{
    // Table and key are captured by value, so the function stays usable after the arguments are
    // gone. Every call is a lookup of its own.
    return [tabla, clave](const QString& campo) { return LeerCampoTabla(tabla, clave, campo, false, false); };
}

// Each tax type is looked up once per context, and a rate of 0 is remembered like any other. A
// rate changed during a run is not seen until a new context is made.
double ContextoEtiquetas::tasa(qint32 tipo)
{
    const auto it = tasas.find(tipo);
    if (it != tasas.end())
        return it->second;
    const double t =
        ConvertirTextoASingle(LeerCampoTabla(QStringLiteral("Tipos de Impuestos"), tipo, QStringLiteral("IVA"), false, false));
    tasas.emplace(tipo, t);
    return t;
}

QString TextoPrecioEtiqueta(const QString& referencia, const QString& nivel, bool dual)
{
    // This context lasts for one call, so neither the sheet settings it reads nor the tax rate is
    // reused. Code that prices many articles shares one context through the other overload.
    ContextoEtiquetas c;
    return TextoPrecioEtiqueta(CamposPorClave(kTablaArticulosEtiqueta, referencia), c, nivel, dual);
}

QString TextoPrecioEtiqueta(const CamposEtiqueta& articulo, ContextoEtiquetas& c, const QString& nivel, bool dual)
{
    const int decimales = MonedaPrincipal == 1 ? NumDecimalesPesetas : NumDecimalesEuros;
    double valor = 0;
    if (nivel == kPrecioConIvaEtiqueta) {
        const double pvp = ConvertirTextoASingle(Campo(articulo, "PVP 1"));
        const double tasa = c.tasa(ConvertirTextoALong(Campo(articulo, "Tipo Impuesto")));
        // The other currency starts from the rounded price the label shows.
        valor = Redondear(pvp + tasa * pvp / 100, decimales);
    } else {
        valor = ConvertirTextoADouble(articulo(nivel));
    }
    QString texto = FormatearValor(valor, MonedaPrincipal);
    if (dual) {
        const bool enPesetas = MonedaPrincipal == 1;
        // The exchange rate counts pesetas per euro, so pesetas are divided by it and euros
        // multiplied: at 166.386, 10 euros become 1663.86 pesetas before formatting.
        const double otra = enPesetas ? valor / CambioMonedaSecundaria : valor * CambioMonedaSecundaria;
        texto += QStringLiteral(".  (") + FormatearValor(otra, enPesetas ? 2 : 1)
                 + (enPesetas ? QStringLiteral(" euros)") : QStringLiteral(" pts.)"));
    }
    return texto;
}

bool imprime_etiquetas(SuperficieImpresion& s, ContextoEtiquetas& c, const EstadoEtiquetas& e,
                       const QString& CodigoEtiqueta, qint16 Fila, qint16 Columna, const CamposEtiqueta& campos)
{
    const HojaEtiquetas& h = c.hoja;
    s.setFuenteNombre(h.fuente);
    s.setFuenteTamano(h.tamanoFuente);
    s.setFuenteNegrita(h.negrita);
    s.setFuenteCursiva(h.cursiva);
    s.setFuenteSubrayada(h.subrayado);
    PosicionEtiqueta p = PosicionDeEtiqueta(h, Fila, Columna);
    // The size is read back from the surface after the font is set, so line spacing follows the
    // size the surface reports. It replaces the height PosicionDeEtiqueta took from the settings,
    // and the font must be set first.
    p.T = s.fuenteTamano() * 20;
    // Free labels belong to no record, so they are drawn before any field reader is made, and the
    // code is not used.
    if (e.tabla == QLatin1String("Solo")) {
        EtiquetaSola(s, p, e);
        return true;
    }
    const bool articulo = e.tabla == kTablaArticulosEtiqueta;
    // An article's key is its reference; every other table's a whole number.
    const CamposEtiqueta delRegistro =
        campos ? campos
               : CamposPorClave(e.tabla, articulo ? QVariant(CodigoEtiqueta) : QVariant(ConvertirTextoALong(CodigoEtiqueta)));
    if (articulo)
        return EtiquetaArticulo(s, p, c, e, CodigoEtiqueta, delRegistro);
    EtiquetaDireccion(s, p, e, delRegistro);
    return true;
}

} // namespace brv
