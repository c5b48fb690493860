// The HTML page of a stored document: its three text routines, the one
// element write, and whole pages of a small company read back by an HTML
// parser of its own (leer_html.py, lxml) and checked by xmllint.

#include "ApoyoImpresion.h"
#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "printing/CanalTicket.h"
#include "printing/DocumentoHtml.h"
#include "printing/TextosHtml.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "schema/Esquema.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>

using namespace pruebas;

namespace {

// ---- the text routines --------------------------------------------------------

struct CasoNombre {
    // Passed through fromUtf8 like the expected name, so a case may hold accented letters in
    // either text.
    const char* clase;
    qint32 numero;
    const char* esperado;
};

class NombreFichero : public ConAjustesImpresora, public ::testing::WithParamInterface<CasoNombre> {};

// The expected names pin the rule: the first word of the class, in lower case and in the singular,
// then the number and ".htm". "Tickets de Venta" with 15 gives "ticket15.htm", and "ALBARANES DE
// VENTA" gives "albaran15.htm", losing two letters and not one.
TEST_P(NombreFichero, DeLaClaseYElNumero)
{
    EXPECT_EQ(brv::NombreFicheroHtml(QString::fromUtf8(GetParam().clase), GetParam().numero),
              QString::fromUtf8(GetParam().esperado));
}

// "Facturas ProForma" and "Facturas Rectificativas de Compra" both give "factura15.htm", so the
// name tells neither kinds of invoice nor sale from purchase apart. The number goes in without
// padding or grouping and keeps its sign, as in "factura-5.htm". An empty class and the one-letter
// "X" leave the number alone.
INSTANTIATE_TEST_SUITE_P(
    Clases, NombreFichero,
    ::testing::Values(CasoNombre{"Tickets de Venta", 15, "ticket15.htm"},
                      CasoNombre{"Presupuestos de Venta", 15, "presupuesto15.htm"},
                      CasoNombre{"Facturas ProForma", 15, "factura15.htm"},
                      CasoNombre{"Facturas Rectificativas de Compra", 15, "factura15.htm"},
                      CasoNombre{"Pedidos a Proveedores", 15, "pedido15.htm"},
                      CasoNombre{"Albaranes de Venta", 15, "albaran15.htm"},
                      CasoNombre{"ALBARANES DE VENTA", 15, "albaran15.htm"},
                      CasoNombre{"Notas de Compra", 15, "nota15.htm"},
                      CasoNombre{"Recibos de Clientes", 15, "recibo15.htm"},
                      CasoNombre{"Partes de Trabajo", 15, "parte15.htm"},
                      CasoNombre{"Facturas de Venta", 2500012, "factura2500012.htm"},
                      CasoNombre{"Facturas de Venta", 0, "factura0.htm"},
                      CasoNombre{"Facturas de Venta", -5, "factura-5.htm"},
                      CasoNombre{"", 15, "15.htm"},
                      CasoNombre{"X", 15, "15.htm"}));

// The value is a QVariant because the routines take a number, a text or nothing at all, and the
// cases use the three.
struct CasoNumero {
    QVariant valor;
    const char* esperado;
};

class NumeroConPunto : public ConAjustesImpresora, public ::testing::WithParamInterface<CasoNumero> {};

// Both routines must give the same text for the same value, so one expected column serves the two.
// Only the first comma turns into a point, which is why "a,b,c" comes out as "a.b,c" and a text
// without a comma is untouched.
TEST_P(NumeroConPunto, PrimeraComaEnPunto)
{
    EXPECT_EQ(brv::NumeroConPuntoDecimal(GetParam().valor), QString::fromUtf8(GetParam().esperado));
    EXPECT_EQ(brv::FormatearNumeroHtml(GetParam().valor), QString::fromUtf8(GetParam().esperado));
}

// 12.5 is first written with the decimal comma of the program, "12,5", and then gets its point. A
// whole value has no comma to replace, so the point in "1.234" is the thousands mark of 1234, not
// a decimal one. Small values must not fall into exponent form: 0.00001 stays "0.00001". A null
// value gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Valores, NumeroConPunto,
    ::testing::Values(CasoNumero{QVariant(12.5), "12.5"}, CasoNumero{QVariant(0.25), "0.25"},
                      // The general form has no grouping; a whole value is grouped.
                      CasoNumero{QVariant(1234.5), "1234.5"}, CasoNumero{QVariant(1234.0), "1.234"},
                      CasoNumero{QVariant(-2.5), "-2.5"}, CasoNumero{QVariant(189.0), "189"},
                      // 10 + 560/567 = 10.98765432098765…, to 15 significant digits.
                      CasoNumero{QVariant(10 + 560.0 / 567), "10.9876543209877"},
                      CasoNumero{QVariant(0.000123456), "0.000123456"}, CasoNumero{QVariant(0.00001), "0.00001"},
                      CasoNumero{QVariant(123456789.125), "123456789.125"},
                      CasoNumero{QVariant(QStringLiteral("sin coma")), "sin coma"},
                      CasoNumero{QVariant(QStringLiteral("a,b,c")), "a.b,c"}, CasoNumero{QVariant(), ""}));

// Carriage returns and line feeds go one by one, whether paired or not, and nothing is put in
// their place: "uno\r\ndos" becomes "unodos", with no blank between the words. The detail rows of
// an invoice depend on this further down, where "Champú\r\n<suave>" must read "Champú<suave>".
TEST(QuitarSaltos, CadaRetornoYAvanceDesaparece)
{
    const std::pair<QString, QString> casos[] = {
        {"uno\r\ndos", "unodos"}, {"\r\n\n\r", ""},     {"a\nb", "ab"},
        {"a\rb", "ab"},           {"", ""},             {"sin saltos", "sin saltos"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(brv::QuitarSaltosLinea(texto), esperado) << texto.toStdString();
}

// ---- the element write ------------------------------------------------------------

brv::ElementoImpresion elementoBase(const QString& campo = QStringLiteral("Texto Fijo"))
{
    // The values here turn up again as fixed text in the expected lines: 15 as LEFT, 2 as TOP, 10
    // as the font size and Arial as the face. A change to one of them has to be made there too.
    brv::ElementoImpresion e;
    e.campo = campo;
    e.fuente = QStringLiteral("Arial");
    e.tamano = 10;
    e.horizontal = 15;
    e.vertical = 2;
    return e;
}

// Every text measures 2 cm.
QStringList escribir(const brv::ElementoImpresion& e, const QString& valor, bool marcado = false)
{
    // The TOP comes from the text "2" given to the write, not from the element's vertical. The
    // write ends its lines with a line break, so SkipEmptyParts drops the empty piece after the
    // last one and leaves the opening line at 0 and the value with its closing tags at 1. With
    // marcado the value is taken as markup and goes out unescaped.
    brv::EscritorHtml html([](const QString&, const brv::ElementoImpresion&) { return 2.0; });
    html.EscribirElementoHtml(e, valor, QStringLiteral("2"), marcado);
    return html.Texto().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The name becomes the suffix of the test's name, so it must be unique within the suite and hold
// just letters, digits or underscores, as GoogleTest demands.
struct CasoEscritura {
    const char* nombre;
    QString alineacion, color;
    bool negrita, cursiva, subrayado;
    QString valor;
    QString apertura, cierre;
};

class EscrituraElemento : public ConAjustesImpresora, public ::testing::WithParamInterface<CasoEscritura> {};

TEST_P(EscrituraElemento, LineasDeAperturaYCierre)
{
    const CasoEscritura& c = GetParam();
    brv::ElementoImpresion e = elementoBase();
    e.alineacion = c.alineacion;
    e.color = c.color;
    e.negrita = c.negrita;
    e.cursiva = c.cursiva;
    e.subrayado = c.subrayado;
    // Comparing the whole list also pins the count: one write gives exactly two lines, even for an
    // empty value.
    EXPECT_EQ(escribir(e, c.valor), QStringList({c.apertura, c.cierre}));
}

// %1 takes the left edge as text, already moved for a right-aligned value, and %2 the six
// hexadecimal digits of the colour without their "#".
const QString Div = "<div style='LEFT: %1 cm; POSITION: absolute; TOP: 2 cm; font-size: 10 pt; color:#%2'>";

// The style tags open in the order b, i, u between the font and the div, and close in reverse, so
// the nesting holds whichever of them are on. A colour that is empty or has no entry of its own
// falls back to 000000. An unset alignment behaves as "Izquierda": the text is not measured and
// LEFT stays at 15.
INSTANTIATE_TEST_SUITE_P(
    Casos, EscrituraElemento,
    ::testing::Values(
        CasoEscritura{"Izquierda", "Izquierda", "", false, false, false, "Hola",
                      "<font face='Arial'>" + Div.arg("15", "000000"), "Hola</div></font>"},
        CasoEscritura{"SinAlineacion", "", "", false, false, false, "Hola",
                      "<font face='Arial'>" + Div.arg("15", "000000"), "Hola</div></font>"},
        // 15 − 2 × 1.1.
        CasoEscritura{"DerechaMedida", "Derecha", "", false, false, false, "Hola",
                      "<font face='Arial'>" + Div.arg("12.8", "000000"), "Hola</div></font>"},
        CasoEscritura{"TresEstilosEnOrden", "", "Rojo", true, true, true, "Hola",
                      "<font face='Arial'><b><i><u>" + Div.arg("15", "800000"), "Hola</div></u></i></b></font>"},
        CasoEscritura{"SoloCursiva", "", "Azul Claro", false, true, false, "x",
                      "<font face='Arial'><i>" + Div.arg("15", "0000FF"), "x</div></i></font>"},
        CasoEscritura{"ValorVacio", "", "Verde", false, false, false, "",
                      "<font face='Arial'>" + Div.arg("15", "008000"), "</div></font>"},
        CasoEscritura{"ColorDesconocidoEsNegro", "", "Negro", false, false, false, "x",
                      "<font face='Arial'>" + Div.arg("15", "000000"), "x</div></font>"},
        CasoEscritura{"TextoSeEscapa", "", "", false, false, false, "a < b & 'c'",
                      "<font face='Arial'>" + Div.arg("15", "000000"), "a &lt; b &amp; &#39;c&#39;</div></font>"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The face stands between single quotes, so a raw apostrophe in the font name would end the
// attribute there and turn the rest into attributes of its own. Escaped as &#39; it remains part
// of the name.
TEST_F(ConAjustesImpresora, UnaFuenteConComillaNoRompeElAtributo)
{
    brv::ElementoImpresion e = elementoBase();
    e.fuente = QStringLiteral("Arial' onload='x");
    EXPECT_TRUE(escribir(e, "x").at(0).startsWith("<font face='Arial&#39; onload=&#39;x'>"));
}

TEST_F(ConAjustesImpresora, ElElementoYaEscritoNoSeEscribeYLaMarcaSeBorra)
{
    brv::EscritorHtml html([](const QString&, const brv::ElementoImpresion&) { return 0.0; });
    // The mark works for one write: the next call to EscribirElementoHtml writes nothing and
    // clears it, and the call after that writes as usual. EscribirValorPartido leaves the mark
    // raised for this purpose, so the ordinary write of the same element does not repeat the text.
    html.YaEscrito = true;
    html.EscribirElementoHtml(elementoBase(), "uno", "2");
    EXPECT_TRUE(html.Texto().isEmpty());
    EXPECT_FALSE(html.YaEscrito);
    html.EscribirElementoHtml(elementoBase(), "dos", "2");
    EXPECT_TRUE(html.Texto().contains("dos</div>"));
}

// Lines and boxes as tables sized in pixels of 15 twips: 567 ÷ 15 = 37.8 per cm.
struct CasoDibujo {
    const char* nombre;
    const char* campo;
    double h, v, finH, finV;
    QString valor;
};

class FormasComunes : public ConAjustesImpresora, public ::testing::WithParamInterface<CasoDibujo> {};

TEST_P(FormasComunes, TablaDelTamano)
{
    const CasoDibujo& c = GetParam();
    brv::ElementoImpresion e = elementoBase(QString::fromUtf8(c.campo));
    e.horizontal = c.h;
    e.vertical = c.v;
    e.finHorizontal = c.finH;
    e.finVertical = c.finV;
    // The optional tells a common shape, which has its value without looking at any document, from
    // a field that must be read elsewhere. The marcado flag has to travel on to the write together
    // with the text, or the table tags would be escaped and shown as letters.
    const std::optional<brv::ValorHtml> v = brv::ValorElementoComun(e);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(v->marcado);
    EXPECT_EQ(v->texto, c.valor);
    // Drawn at its Horizontal even when right-aligned: only a text is measured.
    e.alineacion = "Derecha";
    // The writer used here measures 2 cm for any text, so a drawing treated as text would move 2 ×
    // 1.1 = 2.2 cm to the left, and the line at 2 would land at −0.2. Finding the case's own
    // Horizontal in LEFT proves that the marked value is not measured.
    EXPECT_EQ(escribir(e, v->texto, true).at(1), c.valor + "</div></font>");
    EXPECT_TRUE(escribir(e, v->texto, true).at(0).contains(QStringLiteral("LEFT: %1 cm").arg(brv::FormatearNumeroHtml(c.h))));
}

// Lines share this beginning: the table's own border is switched off, and the one cell draws just
// its top or its left side.
const QString TablaLinea =
    "<table border=1 style='border-collapse:collapse;border:none;mso-border-alt:solid windowtext .5pt'><tr>";
const QString Celda = " style='border:solid windowtext .5pt'></td></tr></table>";

// From 2 to 7 cm is 5 × 37.8 = 189 pixels of width, and from 3 to 5.5 cm is 94.5 of height. The
// difference keeps its sign, so a line drawn backwards has width −189. A line whose ends coincide
// takes the horizontal form with width 0. A slanted line cannot be drawn with a cell border and
// gives an empty value, which still has a value and is still marked.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormasComunes,
    ::testing::Values(
        CasoDibujo{"LineaHorizontal", "Línea", 2, 3, 7, 3,
                   TablaLinea + "<td width=189 style='border:none;border-top:solid windowtext .5pt'></td></tr></table>"},
        CasoDibujo{"LineaVertical", "Línea", 2, 3, 2, 5.5,
                   TablaLinea + "<td height=94.5 style='border:none;border-left:solid windowtext .5pt'></td></tr></table>"},
        CasoDibujo{"LineaHaciaAtras", "Línea", 7, 3, 2, 3,
                   TablaLinea + "<td width=-189 style='border:none;border-top:solid windowtext .5pt'></td></tr></table>"},
        CasoDibujo{"LineaDeUnPunto", "Línea", 2, 3, 2, 3,
                   TablaLinea + "<td width=0 style='border:none;border-top:solid windowtext .5pt'></td></tr></table>"},
        CasoDibujo{"LineaInclinadaVacia", "Línea", 2, 3, 4, 5, ""},
        CasoDibujo{"Cuadro", "Cuadro", 1, 1, 2, 2,
                   "<table border=1 style='border-collapse:collapse;mso-border-alt:solid windowtext .5pt'><tr>"
                   "<td width=37.8 height=37.8" + Celda},
        CasoDibujo{"CuadroSombreado", "Cuadro Sombreado", 1, 1, 2, 2,
                   "<table border=1 style='background:#CCCCCC;border-collapse:collapse;mso-border-alt:solid windowtext "
                   ".5pt'><tr><td width=37.8 height=37.8" + Celda}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(ConAjustesImpresora, NombreSinFormaComunNoTieneValorPropio)
{
    // No value here means that the name is not one of the shapes, which is different from a shape
    // with empty text. Names are matched exactly: "linea", without capital and accent, is not
    // "Línea".
    EXPECT_FALSE(brv::ValorElementoComun(elementoBase("Total")).has_value());
    EXPECT_FALSE(brv::ValorElementoComun(elementoBase("linea")).has_value());
    // A fixed text comes back just as stored, so "0" is printed and not taken for an empty amount.
    // It is unmarked, so the write escapes it.
    brv::ElementoImpresion fijo = elementoBase();
    fijo.texto = "0";
    EXPECT_EQ(brv::ValorElementoComun(fijo)->texto, "0");
    EXPECT_FALSE(brv::ValorElementoComun(fijo)->marcado);
}

// A long text split into elements one under the other (size 10: 280/567 cm apart).
struct CasoPartido {
    const char* nombre;
    QString texto;
    int caracteres;
    QStringList piezas;
};

class ValorPartido : public ConAjustesImpresora, public ::testing::WithParamInterface<CasoPartido> {};

TEST_P(ValorPartido, UnElementoPorPieza)
{
    const CasoPartido& c = GetParam();
    brv::EscritorHtml html([](const QString&, const brv::ElementoImpresion&) { return 0.0; });
    const brv::ElementoImpresion e = elementoBase();
    // The callback gives the TOP of piece j, counting from 1: the first stands at the element's
    // own vertical, 2, and the third at 2 + 2 × 280/567 ≈ 2.988. The check below counts from 0, so
    // its j is one less.
    html.EscribirValorPartido(e, c.texto, c.caracteres, [&](int j) {
        return brv::FormatearNumeroHtml(QVariant(e.vertical + (j - 1) * 10 * 28.0 / 567));
    });
    EXPECT_TRUE(html.YaEscrito);
    const QStringList lineas = html.Texto().split("\r\n", Qt::SkipEmptyParts);
    // Two output lines belong to a piece, the opening one at 2j and the text at 2j + 1. This is an
    // ASSERT because the loop would otherwise index past the end of the list.
    ASSERT_EQ(lineas.size(), 2 * c.piezas.size());
    for (int j = 0; j < c.piezas.size(); ++j) {
        EXPECT_EQ(lineas[2 * j + 1], c.piezas[j] + "</div></font>");
        const double top = 2 + j * 280.0 / 567;
        EXPECT_TRUE(lineas[2 * j].contains("TOP: " + brv::FormatearNumeroHtml(QVariant(top)) + " cm")) << lineas[2 * j].toStdString();
    }
    // The element's own write that follows writes nothing.
    html.EscribirElementoHtml(e, c.texto, "2");
    EXPECT_EQ(html.Texto().split("\r\n", Qt::SkipEmptyParts).size(), lineas.size());
}

// 65 letters, a blank at 66, 34 more letters: 100 in all.
const QString Cien = QString(65, 'a') + ' ' + QString(34, 'b');

// The first 70 characters of the first case reach four letters into the second word, so the cut
// goes back to the blank at 66, which stays at the end of its piece. A stretch without blanks is
// cut at the limit: 70 + 70 + 10. A limit of 0 counts as 1, as pieces without characters would
// never use up the text. An empty text still gives one element, so its place on the page is not
// lost.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValorPartido,
    ::testing::Values(CasoPartido{"CortaEnElUltimoBlanco", Cien, 70, {QString(65, 'a') + ' ', QString(34, 'b')}},
                      CasoPartido{"PalabraLargaSeCorta", QString(150, 'c'), 70,
                                  {QString(70, 'c'), QString(70, 'c'), QString(10, 'c')}},
                      CasoPartido{"CeroCaracteresCuentaComoUno", "abc", 0, {"a", "b", "c"}},
                      CasoPartido{"CortoEnUnaLinea", "corto", 70, {"corto"}},
                      CasoPartido{"VacioEsUnElementoVacio", "", 70, {""}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- whole pages ---------------------------------------------------------------------

struct Bloque {
    double left = 0, top = 0;
    QString texto, fuente, tamano, color, ancho, alto, img, alt;
    bool b = false, i = false, u = false;
};

struct PaginaLeida {
    QString titulo, charset;
    std::vector<Bloque> bloques;

    // The block at that place (a hundredth of a millimetre apart at most).
    const Bloque* en(double left, double top) const
    {
        // The first match in page order wins when two blocks share a place. The tolerance is 1e-6
        // cm, enough for positions that went through decimal text and back, and far below the
        // distance between two rows. The pointer leads into bloques, so the page must outlive it.
        for (const Bloque& b : bloques)
            if (std::fabs(b.left - left) < 1e-6 && std::fabs(b.top - top) < 1e-6)
                return &b;
        return nullptr;
    }
    QString textoEn(double left, double top) const
    {
        // A place without a block gives a text that no field holds, so a comparison with "" passes
        // just when an element is there and empty. Many tests rely on this to tell an empty
        // element from one that was not written.
        const Bloque* b = en(left, top);
        return b ? b->texto : QStringLiteral("<no hay bloque>");
    }
    std::vector<const Bloque*> conTexto(const QString& texto) const
    {
        // Whole texts are compared, not parts of them. The pointers are in page order and lead
        // into bloques, so they end with the page they came from.
        std::vector<const Bloque*> r;
        for (const Bloque& b : bloques)
            if (b.texto == texto)
                r.push_back(&b);
        return r;
    }
};

QString ejecutar(const QStringList& argumentos, int* codigo = nullptr)
{
    QProcess p;
    // BRV_LEER_HTML must be defined by the build as a string literal with the script's path. The
    // first argument picks what the script does: "elementos" describes a page and "letras" writes
    // an amount in words.
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(BRV_LEER_HTML)} + argumentos);
    p.waitForFinished(60000);
    if (codigo)
        *codigo = p.exitCode();
    // This does not stop the test: the caller still gets whatever was printed, and the script's
    // own error text goes into the failure message.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

PaginaLeida leer(const QString& ruta)
{
    // The script prints one JSON object. If its output cannot be parsed, the object is empty and
    // so is the page, and later lookups report missing blocks instead of failing here.
    const QJsonObject o = QJsonDocument::fromJson(ejecutar({QStringLiteral("elementos"), ruta}).toUtf8()).object();
    PaginaLeida p;
    p.titulo = o["titulo"].toString();
    p.charset = o["charset"].toString();
    for (const QJsonValue v : o["elementos"].toArray()) {
        const QJsonObject e = v.toObject();
        Bloque b;
        b.left = e["left"].toDouble();
        b.top = e["top"].toDouble();
        // The value stands on a line of its own, after the opening line.
        b.texto = e["texto"].toString();
        // At most one line break is taken from each end, those of the page's layout; a break
        // within the value stays, so a test would see it. An empty element reads as a lone break
        // and comes out empty.
        if (b.texto.startsWith("\r\n"))
            b.texto = b.texto.mid(2);
        if (b.texto.endsWith("\r\n"))
            b.texto.chop(2);
        b.fuente = e["fuente"].toString();
        b.tamano = e["tamano"].toString();
        b.color = e["color"].toString();
        b.ancho = e["ancho"].toString();
        b.alto = e["alto"].toString();
        b.img = e["img"].toString();
        b.alt = e["alt"].toString();
        b.b = e["b"].toBool();
        b.i = e["i"].toBool();
        b.u = e["u"].toBool();
        p.bloques.push_back(b);
    }
    return p;
}

// What xmllint finds wrong in the page as HTML: nothing for a sound page.
QString xmllint(const QString& ruta)
{
    // --noout keeps the document itself out of the output, so what is left on both streams is
    // complaints, and generar can demand that the text be empty.
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), ruta});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
}

// The words of an amount by num2words, in the program's form.
QString letras(const QString& importe, int moneda)
{
    return ejecutar({QStringLiteral("letras"), importe, QString::number(moneda)}).trimmed();
}

// An amount in words between its two "#", its words as a reader sees them
// (the program doubles some blanks, which a page shows as one).
QString palabrasEntreAlmohadillas(const QString& texto)
{
    // A single "#" both begins and ends with the mark, hence the check of the length before two
    // characters are cut away. The text returned on failure cannot equal the expected words and
    // shows what was found.
    if (!texto.startsWith('#') || !texto.endsWith('#') || texto.size() < 2)
        return QStringLiteral("<sin almohadillas> ") + texto;
    return texto.mid(1, texto.size() - 2).simplified();
}

// 280/567 is about 0.4938 cm. Row n of a detail of size 10 stands n − 1 of these steps below the
// header.
const double Paso10 = 10 * 28.0 / 567; // a row of size 10
const QString Cliente = QString::fromUtf8("Peluquería <Lola> & Cía");
const char* FV = "Facturas de Venta";

// Each text measures a quarter of a centimetre per character: a right-aligned
// value of n characters starts n × 0.25 × 1.1 left of its Horizontal.
double medida(const QString& texto, const brv::ElementoImpresion&) { return 0.25 * texto.size(); }

// A company with a few master rows and helpers to lay out a format, store an invoice, generate its
// page and check the file. A test inserts its format and elements first and its document in any
// order, since the tables are read when generar runs.
class PaginaHtml : public ConEmpresaImpresion {
protected:
    void SetUp() override
    {
        // The base goes first because it sets up the company that the inserts below write to.
        ConEmpresaImpresion::SetUp();
        empresa->insertar("Zonas", {{"Codigo", 3}, {"Nombre", "Norte"}});
        empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", Cliente}, {"Titular", "Lola Pérez"},
                                       {"Codigo Postal", 8001}, {"Zona", 3}});
        empresa->insertar("Formas de Pago", {{"Codigo", 1}, {"Nombre", "Contado"}});
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
        // A page number left over from an earlier print. The generator has to set it back to 1
        // itself, which the header test sees in "Numero Pagina" and the test of a missing document
        // checks in the variable.
        brv::PaginaActual = 4;
    }
    void formato(int codigo, const QString& fichero, const QVariantMap& mas = {})
    {
        // The 10 is the height of the header in centimetres, so detail rows start at 10 unless the
        // extra columns give another "Alto Cabecera".
        InsertarFormatoPagina(empresa->bd(), codigo, fichero, 10, mas);
    }
    void elemento(int codigo, const QString& ubicacion, const QString& campo, double h, double v,
                  const QVariantMap& mas = {})
    {
        // The counter goes up before it is used, so elements are numbered from 1 in the order of
        // the calls. That order matters where a page takes a style from the first detail element.
        InsertarElementoFormato(empresa->bd(), codigo, ubicacion, ++lineaElemento, campo, h, v, "Arial", mas);
    }
    brv::ResultadoDocumentoHtml generar(int formato, int registro)
    {
        // For pages that must come out: it expects a written file, no omitted elements and no
        // complaint from xmllint. Tests that expect a refusal call GenerarDocumentoHtml directly,
        // since this helper would fail them.
        const brv::ResultadoDocumentoHtml r = brv::GenerarDocumentoHtml(formato, registro, medida);
        EXPECT_TRUE(r.escrito()) << r.motivo.toStdString();
        EXPECT_TRUE(r.omitidos.isEmpty()) << r.omitidos.join('\n').toStdString();
        if (r.escrito())
            EXPECT_EQ(xmllint(r.ruta), QString());
        return r;
    }
    // The invoice of two VAT rates with surcharge: 2 × 50 at 21 % with 5,2 %,
    // 1 × 30 at 10 % with 1,4 %, and a line of text alone.
    void factura()
    {
        // The totals that follow from these lines: base 100 + 30 = 130, VAT 21 + 3 = 24, surcharge
        // 5.20 + 0.42 = 5.62, total 159.62. The footer tests use these figures, so a change to a
        // line here changes them too.
        empresa->insertar("Cabecera Facturas de Venta",
                          {{"Numero", 7}, {"Fecha", QDateTime(QDate(2024, 3, 5), QTime())}, {"Moneda", 2},
                           {"Cliente", 7}, {"Forma de Pago", 1}, {"Tipo Portes", "P"}, {"Observaciones", observaciones}});
        empresa->insertar("Lineas Facturas de Venta",
                          {{"Numero", 7}, {"Linea", 1}, {"Articulo", "A"}, {"Descripcion", "Champú\r\n<suave>"},
                           {"Cantidad", 2}, {"Precio", 50}, {"IVA", 21}, {"RE", 5.2}});
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 7}, {"Linea", 2}, {"Articulo", "B"},
                                                       {"Descripcion", "Corte"}, {"Cantidad", 1}, {"Precio", 30},
                                                       {"IVA", 10}, {"RE", 1.4}});
        empresa->insertar("Lineas Facturas de Venta",
                          {{"Numero", 7}, {"Linea", 3}, {"Descripcion", "Gracias"}, {"Cantidad", 0}, {"Precio", 0}});
    }
    // 27 words of five letters between blanks: 161 characters.
    const QString observaciones = QString("corte ").repeated(27).trimmed();
    // It starts at 0 in each test, because GoogleTest builds a new fixture object for it; calling
    // SetUp again within a test does not reset it.
    int lineaElemento = 0;
};

TEST_F(PaginaHtml, FacturaCabeceraConSusCamposYUnNombreConMarcas)
{
    factura();
    formato(30, FV);
    elemento(30, "Cabecera", "Texto Fijo", 1, 1,
             {{"Texto", "FACTURA"}, {"Negrita", true}, {"Cursiva", true}, {"Subrayado", true}, {"Color", "Rojo"},
              {"Tamaño", 14}});
    elemento(30, "Cabecera", "Razon Social Cliente", 1, 3);
    elemento(30, "Cabecera", "Titular Cliente", 1, 3.5);
    elemento(30, "Cabecera", "Codigo Postal Cliente", 1, 4);
    elemento(30, "Cabecera", "Zona Cliente", 1, 4.5);
    // Two spellings of the same field name, and both must find the company's register entry.
    elemento(30, "Cabecera", "Registro Mercantil Empres", 10, 1);
    elemento(30, "Cabecera", "Reg. Mercantil Empresa", 10, 1.5);
    elemento(30, "Cabecera", "Fecha", 15, 2, {{"Alineacion", "Derecha"}});
    elemento(30, "Cabecera", "Numero", 15, 2.5);
    elemento(30, "Cabecera", "Numero Pagina", 15, 3);
    elemento(30, "Cabecera", "Tipo Portes", 15, 3.5);
    elemento(30, "Cabecera", "Nombre Forma de Pago", 15, 4);
    elemento(30, "Cabecera", "Nombre Obra", 15, 4.5);
    // A name that matches no column still gives an element, with nothing in it. It is not reported
    // among the omitted ones either, or generar would fail.
    elemento(30, "Cabecera", "No Es Columna", 15, 5);
    elemento(30, "Cabecera", "Cuadro", 0.5, 0.5, {{"FinHorizontal", 20.5}, {"FinVertical", 5}});
    elemento(30, "Cabecera", "Línea", 1, 9.5, {{"FinHorizontal", 20}, {"FinVertical", 9.5}});
    elemento(30, "Cabecera", "Observaciones", 1, 6);

    const brv::ResultadoDocumentoHtml r = generar(30, 7);
    EXPECT_EQ(r.ruta, brv::RutaEnImpresiones("factura7.htm"));
    const PaginaLeida p = leer(r.ruta);
    EXPECT_EQ(p.titulo, "factura7.htm");
    EXPECT_EQ(p.charset, "utf-8");

    const Bloque* titulo = p.en(1, 1);
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->texto, "FACTURA");
    EXPECT_TRUE(titulo->b && titulo->i && titulo->u);
    EXPECT_EQ(titulo->color, "#800000");
    EXPECT_EQ(titulo->tamano, "14 pt");
    EXPECT_EQ(titulo->fuente, "Arial");

    // A name holding markup characters is shown as text.
    EXPECT_EQ(p.textoEn(1, 3), Cliente);
    // The parser decodes entities, so the text it returns looks the same as the stored name.
    // Whether the markup characters were escaped can be seen in the bytes of the file.
    QFile f(r.ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("<Lola>"));

    EXPECT_EQ(p.textoEn(1, 3.5), QString::fromUtf8("Lola Pérez"));
    // The code is stored as the number 8001 and regains its leading zero to fill five digits.
    EXPECT_EQ(p.textoEn(1, 4), "08001");
    EXPECT_EQ(p.textoEn(1, 4.5), "3 - Norte");
    EXPECT_EQ(p.textoEn(10, 1), "Tomo 1, folio 2");
    EXPECT_EQ(p.textoEn(10, 1.5), "Tomo 1, folio 2");
    // "05-03-2024", ten characters: 15 − 10 × 0.25 × 1.1.
    EXPECT_EQ(p.textoEn(12.25, 2), "05-03-2024");
    EXPECT_EQ(p.textoEn(15, 2.5), "7");
    EXPECT_EQ(p.textoEn(15, 3), "1");
    EXPECT_EQ(p.textoEn(15, 3.5), "PAGADOS");
    EXPECT_EQ(p.textoEn(15, 4), "Contado");
    EXPECT_EQ(p.textoEn(15, 4.5), ""); // no table "Obras": an empty element
    EXPECT_EQ(p.textoEn(15, 5), "");
    const Bloque* cuadro = p.en(0.5, 0.5);
    ASSERT_NE(cuadro, nullptr);
    EXPECT_EQ(cuadro->ancho, "756");   // 20 cm
    EXPECT_EQ(cuadro->alto, "170.1");  // 4,5 cm
    ASSERT_NE(p.en(1, 9.5), nullptr);
    // From 1 to 20 cm: 19 × 37.8 = 718.2.
    EXPECT_EQ(p.en(1, 9.5)->ancho, "718.2");

    // The memo column in lines of at most 70 characters, 280/567 cm apart.
    QString juntas;
    int piezas = 0;
    // The loop stops at the first row without a block. Eleven words of five letters with their
    // blanks make 66 characters, and a twelfth would pass 70, so the pieces hold 66, 66 and 29,
    // which is the whole 161. The blanks at the cuts stay in their pieces, and joining them
    // restores the text without adding anything.
    for (int j = 0; const Bloque* b = p.en(1, 6 + j * Paso10); ++j, ++piezas) {
        EXPECT_LE(b->texto.size(), 70);
        juntas += b->texto;
    }
    EXPECT_EQ(piezas, 3);
    EXPECT_EQ(juntas, observaciones);
}

TEST_F(PaginaHtml, FacturaLineasEnSusFilas)
{
    factura();
    formato(30, FV);
    elemento(30, "Detalle", "Descripcion", 1, 0);
    elemento(30, "Detalle", "Cantidad", 10, 0, {{"Alineacion", "Derecha"}});
    elemento(30, "Detalle", "Precio", 13, 0);
    // At size 12 this column goes down 336/567 ≈ 0.593 cm per line while its neighbours go down
    // 0.494, so cells of the same invoice line have different tops and are looked up by their own
    // step.
    elemento(30, "Detalle", "Importe", 17, 0, {{"Tamaño", 12}});
    elemento(30, "Detalle", "Importe con IVA", 19.5, 0);
    elemento(30, "Detalle", "Línea", 20, 0);
    const PaginaLeida p = leer(generar(30, 7).ruta);

    // Row n of size 10 at 10 + (n − 1) × 280/567; of size 12 at 10 + (n − 1) × 336/567.
    const double f1 = 10, f2 = 10 + Paso10, f3 = 10 + 2 * Paso10;
    EXPECT_EQ(p.textoEn(1, f1), QString::fromUtf8("Champú<suave>")); // its line break taken out
    EXPECT_EQ(p.textoEn(10 - 4 * 0.25 * 1.1, f1), "2,00");
    EXPECT_EQ(p.textoEn(13, f1), "50,00");
    EXPECT_EQ(p.textoEn(17, 10), "100,00");
    EXPECT_EQ(p.textoEn(19.5, f1), "126,20"); // 100 + 26,2 %
    EXPECT_EQ(p.textoEn(20, f1), "");         // a line is no detail kind
    EXPECT_EQ(p.textoEn(1, f2), "Corte");
    EXPECT_EQ(p.textoEn(17, 10 + 336.0 / 567), "30,00");
    EXPECT_EQ(p.textoEn(19.5, f2), "33,42"); // 30 + 11,4 %
    // A line without quantity shows no quantity, price or amounts.
    EXPECT_EQ(p.textoEn(1, f3), "Gracias");
    // An empty text measures 0, so the right-aligned quantity stands at 10 itself and not at 8.9,
    // where the four characters of "2,00" begin.
    EXPECT_EQ(p.textoEn(10, f3), "");
    EXPECT_EQ(p.textoEn(13, f3), "");
    EXPECT_EQ(p.textoEn(17, 10 + 2 * 336.0 / 567), "");
    EXPECT_EQ(p.textoEn(19.5, f3), "");
    // Six elements for three lines: cells without a value are written too.
    EXPECT_EQ(p.bloques.size(), 18u);
}

// A description wider than its column wraps there, each row under the
// other, and the next line starts below its last row: the quantity "1,00"
// starts at 8 − 4 × 0,25 × 1,1 = 6,9 cm, so the column from 1 cm takes
// 6,9 − 1 − 0,15 = 5,75 cm, 23 characters.
TEST_F(PaginaHtml, UnaDescripcionMasAnchaQueSuColumnaSeParteEnElla)
{
    factura();
    empresa->bd().Execute("UPDATE [Lineas Facturas de Venta] SET [Descripcion]='CORTE DE PELO Y LAVADO CON MASAJE' "
                          "WHERE [Linea]=2");
    formato(30, FV);
    elemento(30, "Detalle", "Descripcion", 1, 0);
    elemento(30, "Detalle", "Cantidad", 8, 0, {{"Alineacion", "Derecha"}});
    elemento(30, "Detalle", "Importe", 9, 0);
    const PaginaLeida p = leer(generar(30, 7).ruta);
    const double f1 = 10, f2 = 10 + Paso10, f3 = 10 + 2 * Paso10, f4 = 10 + 3 * Paso10;
    EXPECT_EQ(p.textoEn(1, f1), QString::fromUtf8("Champú<suave>"));
    // This piece has exactly 23 characters counting its final blank, so the cut falls right after
    // it. "Champú<suave>", with 13, fits and stays in one row.
    EXPECT_EQ(p.textoEn(1, f2), "CORTE DE PELO Y LAVADO ");
    EXPECT_EQ(p.textoEn(1, f3), "CON MASAJE");
    // The other cells of a wrapped line go beside its first row. The description took two rows, so
    // "Gracias" is found at f4 and not at f3.
    EXPECT_EQ(p.textoEn(8 - 4 * 0.25 * 1.1, f2), "1,00");
    EXPECT_EQ(p.textoEn(9, f2), "30,00");
    EXPECT_EQ(p.textoEn(1, f4), "Gracias");
}

// A right-aligned value that comes back on a later line is written there as
// on the first, marks escaped, ending at its Horizontal: "A&B" measures
// 3 × 0,25 = 0,75 cm, so it starts at 6 − 0,75 × 1,1 = 5,175 cm. The same
// value with a character no page can hold stops the page, naming its line.
TEST_F(PaginaHtml, UnValorADerechaQueVuelveEnOtraLineaSeEscribeIgual)
{
    factura();
    empresa->bd().Execute("UPDATE [Lineas Facturas de Venta] SET [Articulo]='A&B' WHERE [Linea]<=2");
    formato(30, FV);
    elemento(30, "Detalle", "Descripcion", 1, 0);
    elemento(30, "Detalle", "Articulo", 6, 0, {{"Alineacion", "Derecha"}});
    const PaginaLeida p = leer(generar(30, 7).ruta);
    for (const double top : {10.0, 10 + Paso10})
        EXPECT_EQ(p.textoEn(6 - 0.75 * 1.1, top), "A&B") << top;
    // The count proves that the third line, which has no article, did not inherit the value of the
    // line before it.
    EXPECT_EQ(p.conTexto("A&B").size(), 2u);

    empresa->bd().Execute("UPDATE [Lineas Facturas de Venta] SET [Articulo]=? WHERE [Linea]=2",
                          {QStringLiteral("A&B\x01")});
    const brv::ResultadoDocumentoHtml r = brv::GenerarDocumentoHtml(30, 7, medida);
    EXPECT_FALSE(r.escrito());
    EXPECT_EQ(r.motivo, QString::fromUtf8("El campo «Articulo» de la línea 2 tiene un carácter que no se puede "
                                          "escribir en la página HTML."));
}

// The page reads of the lines only what its detail shows, and still every
// column a detail element can name: one the catalogue does not know (in any
// case of its letters), one the catalogue reads beside the element's own
// (the article of an article's field), and a time of its own.
TEST_F(PaginaHtml, CadaColumnaDeLaLineaQueNombraElDetalleSeLee)
{
    factura();
    empresa->bd().Execute("UPDATE [Lineas Facturas de Venta] SET [Talla]='XL',[Color]='Rojo',[Numero Serie]='S-9',"
                          "[Coste]=12.5 WHERE [Linea]=1");
    // The article is found through the line's Articulo, "A", which no element of this format
    // shows. That column must still be read, or the two article fields would come out empty.
    empresa->insertar("Articulos", {{"Referencia", "A"}, {"Familia", 4}, {"Ubicacion", "Estante 2"}});
    struct Caso {
        const char* campo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Talla", "XL"},
        {"color", "Rojo"},
        {"NUMERO SERIE", "S-9"},
        {"Coste", "12,5"},
        {"Familia Articulo", "4"},
        {"Ubicacion Articulo", "Estante 2"},
        {"Hora Inicio", ""}, // the invoice's lines have no such column
    };
    formato(30, FV);
    // The elements stand 2 cm apart, at 1, 3, 5 and so on, in the order of the table. The loop
    // that checks them walks the same table with the same step, so cases can be added freely.
    for (int k = 0; const Caso& c : casos)
        elemento(30, "Detalle", QString::fromUtf8(c.campo), 1 + 2 * k++, 0);
    const PaginaLeida p = leer(generar(30, 7).ruta);
    for (int k = 0; const Caso& c : casos)
        EXPECT_EQ(p.textoEn(1 + 2 * k++, 10), QString::fromUtf8(c.esperado)) << c.campo;
}

// The footer's figures worked out by hand, and each against the totals engine.
TEST_F(PaginaHtml, FacturaPieConSusTotales)
{
    factura();
    formato(30, FV);
    elemento(30, "Detalle", "Descripcion", 1, 0);
    // Entry k goes half a centimetre below the one before it, at 0.5 × k in the footer. An amount
    // of zero is left blank, like the discounts and the unused third VAT slot. "total" in lower
    // case is not the field "Total" and is blank as well. "Total Euros" shows the other currency:
    // 159.62 × 166.386 = 26,558.5, rounded to 26.559.
    const std::vector<std::pair<const char*, const char*>> pie = {
        {"Suma Bruto", "130,00"},       {"Dtos. Lineales", ""},       {"Importe Dto. PP.", ""},
        {"Suma Neto", "130,00"},        {"Total IVA", "24,00"},       {"Total RE", "5,62"},
        {"Total", "159,62"},            {"Total Base Imponible", "130,00"},
        {"Total Euros", "26.559"},      {"Base Imponible 1", "100,00"}, {"IVA 1", "21"},
        {"Importe IVA 1", "21,00"},     {"Base Imponible 2", "30,00"}, {"IVA 2", "10"},
        {"Importe IVA 2", "3,00"},      {"Base Imponible 3", ""},     {"IVA 3", ""},
        {"RE 1", "5,2"},                {"Importe RE 1", "5,20"},     {"RE 2", "1,4"},
        {"Importe RE 2", "0,42"},       {"Total Cantidad", "3,00"},   {"Dto. PP. Calculado", ""},
        {"Nombre Forma de Pago", "Contado"}, {"Razon Social Cliente", ""}, {"Tipo Portes", "PAGADOS"},
        {"Numero 3º Recibo", ""}, {"total", ""},             {"Fecha", "05-03-2024"},
    };
    for (size_t k = 0; k < pie.size(); ++k)
        elemento(30, "Pie", QString::fromUtf8(pie[k].first), 1, 0.5 * double(k));
    elemento(30, "Pie", "Texto Fijo", 5, 0, {{"Texto", "0"}});
    elemento(30, "Pie", "Texto Fijo", 5, 1, {{"Texto", "Total:"}});
    elemento(30, "Pie", "Total", 19, 1, {{"Alineacion", "Derecha"}});
    const PaginaLeida p = leer(generar(30, 7).ruta);

    for (size_t k = 0; k < pie.size(); ++k) {
        const QString esperado = QString::fromUtf8(pie[k].second);
        // The footer band begins at 29,7 − 5.
        const QString leido = p.textoEn(1, 24.7 + 0.5 * double(k));
        // The table holds plain literals, so the customer's name is compared with the shared
        // constant and its entry there is left empty.
        if (QString::fromUtf8(pie[k].first) == "Razon Social Cliente")
            EXPECT_EQ(leido, Cliente);
        else
            EXPECT_EQ(leido, esperado) << pie[k].first;
    }
    EXPECT_EQ(p.textoEn(5, 24.7), "0");
    EXPECT_EQ(p.textoEn(5, 25.7), "Total:");
    EXPECT_EQ(p.textoEn(19 - 6 * 0.25 * 1.1, 25.7), "159,62");

    const brv::TotalesDocumento t = brv::CalcularTotalesDocumento(7, FV);
    // The multipliers are positions in the table above: 6 is "Total", 14 "Importe IVA 2", 20
    // "Importe RE 2" and 0 "Suma Bruto". An entry added before one of them shifts it, and these
    // lines must follow. at(1) is the second rate, the 10 % one.
    EXPECT_EQ(p.textoEn(1, 24.7 + 0.5 * 6), brv::FormatearValor(t.imp_total, 2));
    EXPECT_EQ(p.textoEn(1, 24.7 + 0.5 * 14), brv::FormatearValor(t.desglose.iva.at(1).cuota, 2));
    EXPECT_EQ(p.textoEn(1, 24.7 + 0.5 * 20), brv::FormatearValor(t.desglose.recargo.at(1).cuota, 2));
    EXPECT_EQ(p.textoEn(1, 24.7), brv::FormatearValor(t.imp_bruto, 2));
}

TEST_F(PaginaHtml, ElPieDelDescuentoPorProntoPagoMuestraElDescuento)
{
    factura();
    empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [Descuento PP]=2.5 WHERE [Numero]=7");
    formato(30, FV);
    elemento(30, "Pie", "% Dto. PP.", 1, 1);
    elemento(30, "Pie", "Dto. PP. Calculado", 1, 2);
    elemento(30, "Pie", "Importe Dto. PP.", 1, 3);
    // This figure comes before the prompt payment discount, so it stays at 130 although 3.25 is
    // taken off later.
    elemento(30, "Pie", "Bruto menos Dto.Lin.", 1, 4);
    const PaginaLeida p = leer(generar(30, 7).ruta);
    // 2,5 % of 130.
    EXPECT_EQ(p.textoEn(1, 25.7), "2,50");
    EXPECT_EQ(p.textoEn(1, 26.7), "3,25");
    EXPECT_EQ(p.textoEn(1, 27.7), "3,25");
    EXPECT_EQ(p.textoEn(1, 28.7), "130,00");
}

// Rows never run under the footer: with sixty rows it moves below the last one.
TEST_F(PaginaHtml, ElPieBajaCuandoLasFilasLlegarianAEl)
{
    factura();
    // With a header of 4 cm the three rows end at about 5.5, far above the footer's usual place at
    // 24.7. Sixty rows would end at 4 + 60 × 0.4938 ≈ 33.6 and run through it.
    formato(30, FV, {{"Alto Cabecera", 4}});
    elemento(30, "Detalle", "Descripcion", 1, 0);
    elemento(30, "Pie", "Total", 1, 1);
    const PaginaLeida corta = leer(generar(30, 7).ruta);
    EXPECT_EQ(corta.textoEn(1, 25.7), "159,62");

    // These lines hold a description and no quantity or price, so they add rows and leave the
    // total at 159.62.
    for (int n = 4; n <= 60; ++n)
        empresa->insertar("Lineas Facturas de Venta",
                          {{"Numero", 7}, {"Linea", n}, {"Descripcion", QString("Servicio %1").arg(n)}});
    const PaginaLeida larga = leer(generar(30, 7).ruta);
    const Bloque* ultima = larga.conTexto("Servicio 60").at(0);
    EXPECT_DOUBLE_EQ(ultima->top, 4 + 59 * Paso10);
    // The band starts where row 61 would: 4 + 60 × 280/567, and the element 1 cm into it.
    EXPECT_EQ(larga.textoEn(1, 4 + 60 * Paso10 + 1), "159,62");
}

// An invoice of a delivery note and a line of its own: one summary row, or
// the note's title and lines.
class PaginaAlbaranes : public PaginaHtml, public ::testing::WithParamInterface<bool> {};

TEST_P(PaginaAlbaranes, ResumenOTituloYLineas)
{
    const bool detalle = GetParam();
    FacturaDeAlbaran123(empresa->bd());
    // A line refers to a delivery note through its article code, "Albaran" and the number. Note
    // 999 is not stored, so this line must give no row in either form, and the next one moves up.
    empresa->insertar("Lineas Facturas de Venta", {{"Numero", 8}, {"Linea", 2}, {"Articulo", "Albaran00999"}});
    empresa->insertar("Lineas Facturas de Venta", {{"Numero", 8}, {"Linea", 3}, {"Articulo", "P"},
                                                   {"Descripcion", "Peine"}, {"Cantidad", 1}, {"Precio", 5},
                                                   {"IVA", 21}});
    formato(31, FV, {{"Detalle", detalle}});
    elemento(31, "Detalle", "Descripcion", 1, 0, {{"Cursiva", true}});
    elemento(31, "Detalle", "Cantidad", 10, 0);
    elemento(31, "Detalle", "Importe", 15, 0);
    const PaginaLeida p = leer(generar(31, 8).ruta);

    const double f1 = 10, f2 = 10 + Paso10, f3 = 10 + 2 * Paso10;
    const QString titulo = QString::fromUtf8("Albarán nº 123 del 14-03-2023");
    if (!detalle) {
        EXPECT_EQ(p.textoEn(1, f1), titulo);
        EXPECT_EQ(p.textoEn(10, f1), "");
        // The note's amount with VAT: its 20,00 plus 21 %.
        EXPECT_EQ(p.textoEn(15, f1), "24,20");
        // Note 999 does not exist: no gap.
        EXPECT_EQ(p.textoEn(1, f2), "Peine");
        // Three elements for two rows, the summary and the line of its own.
        EXPECT_EQ(p.bloques.size(), 6u);
    } else {
        const Bloque* t = p.en(1, f1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->texto, titulo);
        // The title has a style of its own: bold, and without the italics that the description
        // element asks for.
        EXPECT_TRUE(t->b);
        EXPECT_FALSE(t->i);
        EXPECT_EQ(p.textoEn(1, f2), "Lavado");
        EXPECT_EQ(p.textoEn(10, f2), "2,00");
        EXPECT_EQ(p.textoEn(15, f2), "20,00");
        EXPECT_EQ(p.textoEn(1, f3), "Peine");
        // The title is a single block, and the two lines below it have three cells each.
        EXPECT_EQ(p.bloques.size(), 7u);
    }
}

INSTANTIATE_TEST_SUITE_P(Detalle, PaginaAlbaranes, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "TituloYLineas" : "Resumen"); });

TEST_F(PaginaHtml, RecibosConSuImporteEnCifrasLetrasYLaOtraMoneda)
{
    // Receipt 5 is in euros and has a customer and a cash box; receipt 6 is in pesetas and has
    // neither, which does not stop its page.
    empresa->insertar("Recibos de Clientes",
                      {{"Numero Recibo", 5}, {"Importe", 1234.5}, {"Moneda", 2}, {"Cliente", 7}, {"Caja", 1}});
    // 16.639 pesetas: 100,0024 euros, which are again 16.639 pesetas.
    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 6}, {"Importe", 16639}, {"Moneda", 1}});
    formato(33, "Recibos de Clientes");
    elemento(33, "Cabecera", "Importe", 1, 1);
    elemento(33, "Cabecera", "Importe en Letra", 1, 2);
    // In spite of its name, this field gives the amount of a receipt in euros converted to
    // pesetas.
    elemento(33, "Cabecera", "Importe en Euros", 1, 3);
    elemento(33, "Cabecera", "Nombre Caja", 1, 4);
    elemento(33, "Cabecera", "Razon Social Cliente", 1, 5);
    elemento(33, "Detalle", "Texto Fijo", 1, 0, {{"Texto", "DETALLE"}});
    elemento(33, "Pie", "Texto Fijo", 1, 0, {{"Texto", "PIE"}});

    const brv::ResultadoDocumentoHtml r = generar(33, 5);
    EXPECT_EQ(QFileInfo(r.ruta).fileName(), "recibo5.htm");
    const PaginaLeida p = leer(r.ruta);
    EXPECT_EQ(p.textoEn(1, 1), "1.234,50");
    EXPECT_EQ(palabrasEntreAlmohadillas(p.textoEn(1, 2)), letras("1234.5", 2));
    EXPECT_EQ(p.textoEn(1, 3), "205.404"); // 1.234,50 × 166,386
    EXPECT_EQ(p.textoEn(1, 4), "Caja Principal");
    EXPECT_EQ(p.textoEn(1, 5), Cliente);
    // A record without lines: neither detail nor footer.
    EXPECT_EQ(p.bloques.size(), 5u);

    const PaginaLeida pesetas = leer(generar(33, 6).ruta);
    EXPECT_EQ(pesetas.textoEn(1, 1), "16.639");
    EXPECT_EQ(pesetas.textoEn(1, 3), "16.639");
}

TEST_F(PaginaHtml, ImporteEnLetraContraNum2words)
{
    formato(33, "Recibos de Clientes");
    elemento(33, "Cabecera", "Importe en Letra", 1, 1);
    // The amount goes twice: as a number for the database and as text for num2words, which so gets
    // the exact decimals. The cases cover a single digit, whole tens, a round million, and cents.
    const std::pair<double, const char*> importes[] = {{2, "2"}, {17.35, "17.35"}, {1000000, "1000000"},
                                                       {987654.32, "987654.32"}, {60, "60"}};
    int n = 10;
    for (const auto& [importe, texto] : importes) {
        // One format serves for the five receipts. Each has its own number, so each page goes to
        // its own file.
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", n}, {"Importe", importe}, {"Moneda", 2}});
        const PaginaLeida p = leer(generar(33, n).ruta);
        EXPECT_EQ(palabrasEntreAlmohadillas(p.textoEn(1, 1)), letras(texto, 2)) << texto;
        ++n;
    }
}

// A document in the other currency: its figures in the main one.
TEST_F(PaginaHtml, FacturaEnPesetas)
{
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 9}, {"Moneda", 1}});
    empresa->insertar("Lineas Facturas de Venta", {{"Numero", 9}, {"Linea", 1}, {"Articulo", "A"}, {"Cantidad", 1},
                                                   {"Precio", 16639}, {"IVA", 0}});
    // The detail keeps the document's own currency, while the footer turns the total into euros:
    // 16639 ÷ 166.386 = 100.0024, shown as 100,00.
    formato(30, FV);
    elemento(30, "Detalle", "Precio", 1, 0);
    elemento(30, "Detalle", "Importe", 5, 0);
    elemento(30, "Pie", "Total", 1, 1);
    elemento(30, "Pie", "Total Euros", 1, 2);
    elemento(30, "Pie", "Base Imponible 1", 1, 3);
    elemento(30, "Pie", "IVA 1", 1, 4);
    const PaginaLeida p = leer(generar(30, 9).ruta);
    EXPECT_EQ(p.textoEn(1, 10), "16.639");
    EXPECT_EQ(p.textoEn(5, 10), "16.639");
    EXPECT_EQ(p.textoEn(1, 25.7), "100,00");
    EXPECT_EQ(p.textoEn(1, 26.7), "16.639"); // 100,00 × 166,386
    // A slot at 0 % shows neither its base nor its rate.
    EXPECT_EQ(p.textoEn(1, 27.7), "");
    EXPECT_EQ(p.textoEn(1, 28.7), "");
}

// Work parts: the tables no window creates, made here as a stored company would bring them.
class PaginaPartes : public PaginaHtml {
protected:
    void tablas()
    {
        using namespace brv::esquema;
        // Created on request and not in SetUp, because one test needs the company without these
        // tables.
        CrearTablas(empresa->bd(),
                    {Tabla("Cabecera Partes de Asistencia", {Largo("Numero"), Entero("Moneda"), Largo("Cliente")},
                           {Clave("CPA_NUM", {"Numero"})}),
                     Tabla("Lineas Partes de Asistencia",
                           {Largo("Numero"), Largo("Linea"), Texto("Tipo", 10), Texto("Articulo", 25),
                            Texto("Descripcion", 60), Simple("Cantidad"), Simple("Precio"), Simple("Descuento"),
                            Simple("IVA"), Simple("RE"), Fecha("Hora Inicio"), Fecha("Hora Fin")},
                           {Clave("LPA_NUM", {"Numero", "Linea"})})});
        // Day zero of Access dates: a value on it stands for a time of day without a date, and the
        // page shows it as "09:30".
        const QDate cero(1899, 12, 30);
        auto linea = [&](int n, const char* tipo, const char* d, double q, double precio, QTime desde = {}) {
            QVariantMap fila{{"Numero", 3}, {"Linea", n}, {"Tipo", tipo}, {"Articulo", "X"}, {"Descripcion", d},
                             {"Cantidad", q}, {"Precio", precio}, {"IVA", 21}};
            // A default QTime is invalid, so a line called without a start gets no hour columns
            // and its cells stay empty. The end is 45 minutes after the start: 09:30 gives 10:15.
            if (desde.isValid()) {
                fila["Hora Inicio"] = QDateTime(cero, desde);
                fila["Hora Fin"] = QDateTime(cero, desde.addSecs(45 * 60));
            }
            empresa->insertar("Lineas Partes de Asistencia", fila);
        };
        empresa->insertar("Cabecera Partes de Asistencia", {{"Numero", 3}, {"Moneda", 2}});
        linea(1, "Material", "Champú", 2, 5);
        linea(2, "Trabajo", "Corte", 1, 20, QTime(9, 30));
        linea(3, "Otro", "Fuera", 1, 100);
        linea(4, "Trabajo", "Tinte", 1, 30, QTime(10, 15));
    }
    void formatoPartes()
    {
        formato(34, "Partes de Asistencia", {{"Alto Cabecera", 8}});
        // The first detail element: the headings take its bold and its colour.
        elemento(34, "Detalle", "Descripcion", 2, 0, {{"Negrita", true}, {"Color", "Azul"}});
        elemento(34, "Detalle", "Hora Inicio", 12, 0);
        elemento(34, "Detalle", "Hora Fin", 14, 0);
        elemento(34, "Pie", "Suma Trabajos", 1, 1);
        elemento(34, "Pie", "Suma Materiales", 1, 2);
        elemento(34, "Pie", "Total", 1, 3);
    }
};

TEST_F(PaginaPartes, TrabajosYMaterialesBajoSusEncabezados)
{
    tablas();
    formatoPartes();
    const PaginaLeida p = leer(generar(34, 3).ruta);
    auto fila = [](int n) { return 8 + (n - 1) * Paso10; };
    // The headings a third of the page in (21 ÷ 3), in the first element's style.
    const Bloque* trabajos = p.en(7, fila(1));
    ASSERT_NE(trabajos, nullptr);
    EXPECT_EQ(trabajos->texto, "TRABAJOS");
    EXPECT_TRUE(trabajos->b);
    EXPECT_EQ(trabajos->color, "#000080");
    EXPECT_EQ(p.textoEn(2, fila(2)), "Corte");
    EXPECT_EQ(p.textoEn(12, fila(2)), "09:30");
    EXPECT_EQ(p.textoEn(14, fila(2)), "10:15");
    EXPECT_EQ(p.textoEn(2, fila(3)), "Tinte");
    EXPECT_EQ(p.textoEn(7, fila(4)), "MATERIALES");
    EXPECT_EQ(p.textoEn(2, fila(5)), QString::fromUtf8("Champú"));
    EXPECT_EQ(p.textoEn(12, fila(5)), "");
    EXPECT_TRUE(p.conTexto("Fuera").empty());
    // Each pass's own sum, and the document's total of every line.
    EXPECT_EQ(p.textoEn(1, 25.7), "50,00");
    EXPECT_EQ(p.textoEn(1, 26.7), "10,00");
    // (50 + 10 + 100) × 1.21 = 193.60. The line of type "Otro" counts here although it is in
    // neither group and has no row.
    EXPECT_EQ(p.textoEn(1, 27.7), "193,60");
}

TEST_F(PaginaPartes, SinTextoDeEncabezadosSiguenOcupandoSuFila)
{
    tablas();
    formatoPartes();
    // The option takes away the words of the headings but not their rows: the blocks are still
    // found at rows 1 and 4, empty, and the lines keep their places.
    brv::GuardarConfiguracion("Opciones", "NoEncabezadosPartesAsistencia", "Si");
    const PaginaLeida p = leer(generar(34, 3).ruta);
    EXPECT_EQ(p.textoEn(7, 8), "");
    EXPECT_EQ(p.textoEn(2, 8 + Paso10), "Corte");
    EXPECT_EQ(p.textoEn(7, 8 + 3 * Paso10), "");
}

// Without the work parts' tables the page still comes out, with what it has.
TEST_F(PaginaPartes, SinSusTablasSoloLoQueNoLasLee)
{
    formatoPartes();
    elemento(34, "Cabecera", "Texto Fijo", 1, 1, {{"Texto", "PARTE"}});
    elemento(34, "Cabecera", "Nombre Tipo de Trabajo", 1, 2);
    elemento(34, "Cabecera", "Importe Parte", 1, 3);
    const PaginaLeida p = leer(generar(34, 3).ruta);
    EXPECT_EQ(p.textoEn(1, 1), "PARTE");
    EXPECT_EQ(p.textoEn(1, 2), "");
    EXPECT_EQ(p.textoEn(1, 3), "");
    EXPECT_EQ(p.textoEn(1, 25.7), "");
    EXPECT_EQ(p.textoEn(1, 27.7), "");
    // Three header and three footer elements. No lines can be read, so there are no detail rows
    // and no headings.
    EXPECT_EQ(p.bloques.size(), 6u);
}

TEST_F(PaginaHtml, ElDibujoDelFormatoVaDentroDeLaPagina)
{
    QImage dibujo(4, 3, QImage::Format_RGB32);
    dibujo.fill(Qt::red);
    // The format stores just the file's name; the picture is looked for in the data folder.
    ASSERT_TRUE(dibujo.save(brv::RutaEnDatos("logo.png")));
    QFile f(brv::RutaEnDatos("logo.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    formato(40, "Recibos de Clientes",
            {{"Archivo Imagen", "logo.png"}, {"Horizontal Imagen", 2.5}, {"Vertical Imagen", 0.5}});
    formato(41, "Recibos de Clientes", {{"Archivo Imagen", "no-existe.png"}});

    // Receipt 1 is not stored and the format has no elements, so the picture is the one block on
    // the page.
    const PaginaLeida p = leer(generar(40, 1).ruta);
    ASSERT_EQ(p.bloques.size(), 1u);
    EXPECT_EQ(p.bloques[0].left, 2.5);
    EXPECT_EQ(p.bloques[0].top, 0.5);
    EXPECT_EQ(p.bloques[0].alt, "logo.png");
    const QString prefijo = "data:image/png;base64,";
    ASSERT_TRUE(p.bloques[0].img.startsWith(prefijo));
    // The decoded data must be the file byte for byte: the picture is embedded as it is, not drawn
    // again, and the page needs no other file beside it.
    EXPECT_EQ(QByteArray::fromBase64(p.bloques[0].img.mid(prefijo.size()).toLatin1()), bytes);

    // A picture that cannot be found leaves the page without a block, and generar also checks that
    // it does not count as an omitted element.
    EXPECT_TRUE(leer(generar(41, 1).ruta).bloques.empty());
}

TEST_F(PaginaHtml, FormatoQueNoExisteNoEscribeNada)
{
    // A page from an earlier print under the name that this document would get. A failure must
    // leave it as it was, neither emptied nor removed.
    QFile previo(brv::RutaEnImpresiones("factura7.htm"));
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("anterior");
    previo.close();
    const brv::ResultadoDocumentoHtml r = brv::GenerarDocumentoHtml(99, 7, medida);
    EXPECT_FALSE(r.escrito());
    EXPECT_FALSE(r.motivo.isEmpty());
    ASSERT_TRUE(previo.open(QIODevice::ReadOnly));
    EXPECT_EQ(previo.readAll(), "anterior");
}

TEST_F(PaginaHtml, UnaPaginaQueNoSePuedeEscribirNoDejaNada)
{
    factura();
    formato(30, FV);
    // A folder stands where the file would go.
    ASSERT_TRUE(QDir().mkpath(brv::RutaEnImpresiones("factura7.htm")));
    const brv::ResultadoDocumentoHtml r = brv::GenerarDocumentoHtml(30, 7, medida);
    EXPECT_FALSE(r.escrito());
    EXPECT_TRUE(r.motivo.contains("factura7.htm"));
    EXPECT_TRUE(QFileInfo(brv::RutaEnImpresiones("factura7.htm")).isDir());
    // The pattern also matches names with something after ".htm", so a half-written file left
    // under a longer name would show up. The folder itself is not counted, as QDir::Files leaves
    // directories out.
    EXPECT_TRUE(QDir(brv::RutaEnImpresiones(".")).entryList({"*.htm*"}, QDir::Files).isEmpty());
}

TEST_F(PaginaHtml, UnTextoQueLaPaginaNoPuedeLlevarEnteroNoDejaPagina)
{
    // Texts stored before the windows refused them: a control character
    // would reach the page raw, a NUL would cut it. The page is not saved
    // and says which field of which line; tabs and line breaks are text.
    const struct {
        const char* sql;
        QVariant valor;
        const char* motivo;
    } casos[] = {
        {"UPDATE [Lineas Facturas de Venta] SET [Descripcion]=? WHERE [Linea]=2",
         QStringLiteral("antes") + QChar(0) + QStringLiteral("después"),
         "El campo «Descripcion» de la línea 2 tiene un carácter que no se puede escribir en la página HTML."},
        {"UPDATE [Clientes] SET [Razon Social]=? WHERE [Codigo]=7", QStringLiteral("Ane\x01Goñi"),
         "El campo «Razon Social Cliente» tiene un carácter que no se puede escribir en la página HTML."},
        {"UPDATE [Cabecera Facturas de Venta] SET [Observaciones]=? WHERE [Numero]=7", QStringLiteral("nota\x1b"),
         "El campo «Observaciones» tiene un carácter que no se puede escribir en la página HTML."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        // Starts a new company for each case, so the rows of the previous one do not collide with
        // those inserted again and its bad text does not hide the new one. GoogleTest has already
        // called SetUp once and will call TearDown once at the end, so the calls stay in pairs.
        TearDown();
        SetUp();
        factura();
        formato(30, FV);
        // SetUp leaves this counter alone, and the new company's elements should be numbered from
        // 1 again.
        lineaElemento = 0;
        elemento(30, "Cabecera", "Razon Social Cliente", 1, 3);
        elemento(30, "Detalle", "Descripcion", 1, 0);
        elemento(30, "Pie", "Observaciones", 1, 1);
        empresa->bd().Execute(QString::fromLatin1(c.sql), {c.valor});
        const brv::ResultadoDocumentoHtml r = brv::GenerarDocumentoHtml(30, 7, medida);
        EXPECT_FALSE(r.escrito());
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        // The refusal must come without a file on disk, not even one cut short at the character.
        EXPECT_FALSE(QFileInfo::exists(brv::RutaEnImpresiones("factura7.htm")));
    }
    // The first line's description holds a line break, the observations a tab: written.
    empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [Observaciones]=? WHERE [Numero]=7",
                          {QStringLiteral("Pagar\ten caja\r\nGracias")});
    // The company of the last case is still open, with its bad observations just replaced. generar
    // checks that the page is written and that xmllint accepts it.
    generar(30, 7);
}

TEST_F(PaginaHtml, UnTipoQueNoDaNombreDeFicheroNoEscribe)
{
    // The document type goes into the file's name. One made of path steps yields no usable name,
    // so the result must be a refusal with its reason and not a file in some other folder.
    formato(42, "../../fuera");
    const brv::ResultadoDocumentoHtml r = brv::GenerarDocumentoHtml(42, 1, medida);
    EXPECT_FALSE(r.escrito());
    EXPECT_FALSE(r.motivo.isEmpty());
}

TEST_F(PaginaHtml, DocumentoQueNoExisteTieneCabeceraYPieSinDatos)
{
    formato(30, FV);
    elemento(30, "Cabecera", "Texto Fijo", 1, 1, {{"Texto", "FACTURA"}});
    elemento(30, "Cabecera", "Tipo Portes", 1, 2);
    elemento(30, "Cabecera", "Numero Pagina", 1, 3);
    elemento(30, "Detalle", "Descripcion", 1, 0);
    elemento(30, "Pie", "Total", 1, 1);
    elemento(30, "Pie", "Tipo Portes", 1, 2);
    // No header is stored under 555. Fixed texts are still written, and fields come out as empty
    // elements; even the page number is blank, although the variable holds 1.
    const PaginaLeida p = leer(generar(30, 555).ruta);
    EXPECT_EQ(p.textoEn(1, 1), "FACTURA");
    EXPECT_EQ(p.textoEn(1, 2), "");
    EXPECT_EQ(p.textoEn(1, 3), "");
    EXPECT_EQ(p.textoEn(1, 25.7), "");
    EXPECT_EQ(p.textoEn(1, 26.7), "");
    // Three header elements and two footer ones; the detail gives no row because there are no
    // lines.
    EXPECT_EQ(p.bloques.size(), 5u);
    EXPECT_EQ(brv::PaginaActual, 1);
}

} // namespace
