// Label printing without its window: the sheet counts of the "Etiquetas"
// section, the Code 39 patterns and the bars they print (read back from the
// PDF as dots and by a bar-code reader), where each line of a label lands
// (read back by pdftotext), the price text in one and two currencies, the
// walk over the sheet with its pages, the labels of a document's lines, and
// the runs that are refused before anything prints.

#include "ApoyoEtiquetas.h"

#include "core/ModGlobales.h"
#include "platform/print/Superficie.h"
#include "reports/labels/CodigoBarrasEtiqueta.h"
#include "reports/labels/DibujoEtiquetas.h"
#include "reports/labels/OpcionesEtiquetas.h"
#include "reports/labels/TiradaEtiquetas.h"

#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace brv;
using pruebas::PalabraPdf;

namespace {

// Twips as points (pdftotext) and as dots of a page drawn at 288 dpi.
constexpr double Puntos(double twips) { return twips / 20; }
// An inch holds 1440 twips, so 72 points give 20 twips each and 288 dots give 5. A bar-code module
// of 20 twips is therefore 4 dots wide. Lengths in millimetres are turned into twips below with
// the factor 56,7.
constexpr double Puntos288(double twips) { return twips / 5; }

// Each test prints through the program's printer into the buffer `destino` and then reads that
// same PDF back as words or as dots. Whatever a test prints before calling nuevoPdf() stays in the
// same document, so measurements of two runs have to be kept apart by it.
class Etiquetas : public pruebas::ConEtiquetas {
protected:
    // A run from row 1, column 1 with one copy, its numbers given as text. The document fields
    // stay unset and the model keeps its default; tests change the returned value before they
    // print it.
    EntradaTirada entrada(const QString& tabla, const QString& desde = {}, const QString& hasta = {},
                          const QString& copias = QStringLiteral("1"))
    {
        EntradaTirada e;
        e.etiquetas.tabla = tabla;
        e.desde = desde;
        e.hasta = hasta;
        e.copias = copias;
        e.fila = QStringLiteral("1");
        e.columna = QStringLiteral("1");
        e.titulo = QStringLiteral("Etiquetas");
        return e;
    }
    // The words of the PDF that read `texto`, in the order printed.
    std::vector<PalabraPdf> con(const QString& texto) const
    {
        // Only whole words count, with their case, so a text that holds a blank has to be looked
        // up word by word: a price line is found through "PVP:" or "pts.)", not as one string.
        std::vector<PalabraPdf> r;
        for (const PalabraPdf& p : palabras())
            if (p.texto == texto)
                r.push_back(p);
        return r;
    }
    // A single label of these four lines at row 1, column 1: the top of its first word.
    double topeEtiquetaSola()
    {
        // This prints into the current PDF, so a caller that wants to measure another label
        // against the result calls nuevoPdf() afterwards; otherwise "Uno" and its page would mix
        // with the words under test.
        EntradaTirada e = entrada(QStringLiteral("Solo"));
        e.etiquetas.lineas = {QStringLiteral("Uno"), QString(), QString(), QString()};
        imprime_etiqueta_sola(ImpresoraPrograma(), e);
        const std::vector<PalabraPdf> p = con(QStringLiteral("Uno"));
        EXPECT_EQ(p.size(), 1u);
        // EXPECT_EQ lets the function go on after a failure, so the empty case is caught before
        // front() is called.
        return p.empty() ? 0 : p.front().y;
    }
    // Starts an empty A4 document for the next run. The buffer is closed first because a QBuffer
    // ignores setData() while it is open, and reopened before the new surface takes it. Only the
    // paper changes: settings and table rows written earlier in the test stay in force.
    void nuevoPdf()
    {
        destino.close();
        destino.setData(QByteArray());
        destino.open(QIODevice::WriteOnly);
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(&destino, QPageSize(QPageSize::A4)));
    }
};

// ---- The sheet ---------------------------------------------------------------------

TEST_F(Etiquetas, LasCuentasDeLaHojaSalenDeSusMedidasConLosValoresPorDefectoEnLugarDeCero)
{
    // Settings are kept as text, the way the section stores them; a key that a case leaves out
    // takes its default.
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> ajustes;
        int columnas, filas;
    };
    // With the defaults, 210 / 70 gives 3 columns and (297 - 9 - 8) / 35 = 280 / 35 gives exactly
    // 8 rows, while a height of 36 gives 7,78 and so 7. The count is rounded down and not towards
    // zero: -20 / 70 is -0,29 and has to come out as -1. Counts of 0 or less are returned as they
    // are, for the run to refuse.
    const Caso casos[] = {
        {"sección vacía: 210 × 297 con etiquetas de 70 × 35", {}, 3, 8},
        {"100 de ancho, márgenes 5 y 5, etiqueta de 30: 90 / 30",
         {{"EtiTamañoPagAncho", "100"}, {"EtiMargenPagIzquierdo", "5"}, {"EtiMargenPagDerecho", "5"}, {"EtiTamañoEtiAncho", "30"}},
         3, 8},
        {"la misma hoja con etiqueta de 31: 90 / 31",
         {{"EtiTamañoPagAncho", "100"}, {"EtiMargenPagIzquierdo", "5"}, {"EtiMargenPagDerecho", "5"}, {"EtiTamañoEtiAncho", "31"}},
         2, 8},
        {"etiqueta más ancha que la hoja útil", {{"EtiTamañoPagAncho", "100"}, {"EtiTamañoEtiAncho", "101"}}, 0, 8},
        {"márgenes de 60 y 60 en 100: floor(-20 / 70)",
         {{"EtiTamañoPagAncho", "100"}, {"EtiMargenPagIzquierdo", "60"}, {"EtiMargenPagDerecho", "60"}}, -1, 8},
        {"un 0 guardado en el margen superior vale 9: (297 - 9 - 8) / 36",
         {{"EtiMargenPagSuperior", "0"}, {"EtiTamañoEtiAlto", "36"}}, 3, 7},
        {"un margen negativo se toma tal cual: (205 + 5) / 70", {{"EtiTamañoPagAncho", "205"}, {"EtiMargenPagIzquierdo", "-5"}}, 3, 8},
        {"decimales con coma: 210 / 70,5", {{"EtiTamañoEtiAncho", "70,5"}}, 2, 8},
        {"texto que no es número: el valor por defecto", {{"EtiTamañoEtiAlto", "mucho"}}, 3, 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without clearing the section, the widths and margins of one case would still be set in
        // the next, which relies on defaults for the keys it does not name.
        BorrarConfiguracion(kSeccionEtiquetas);
        for (const auto& [clave, valor] : c.ajustes)
            ajuste(clave, QString::fromUtf8(valor));
        EXPECT_EQ(calcula_columnas_hoja(), c.columnas);
        EXPECT_EQ(calcula_filas_hoja(), c.filas);
    }
}

// An empty reason means that the run may start. The function needs only numbers, so the limits are
// checked without a printer or a company.
TEST(TiradaEtiquetas, SeRechazaAntesDeImprimirLoQueSeDesbocaria)
{
    struct Caso {
        int copias, columnas, filas, fila, columna;
        const char* motivo; // "" when the run may start
    };
    // Both ends of each range are tried: 1 and 99 copies pass, 0 and 100 do not; row 8 and column
    // 3 pass, 9 and 4 do not. With 0 columns or -1 rows the starting cell is out of range as well,
    // and the expected text shows that the sheet's fit is reported before the start.
    const Caso casos[] = {
        {1, 3, 8, 1, 1, ""},
        {99, 3, 8, 8, 3, ""},
        {0, 3, 8, 1, 1, "El número de copias ha de estar entre 1 y 99."},
        {-1, 3, 8, 1, 1, "El número de copias ha de estar entre 1 y 99."},
        {100, 3, 8, 1, 1, "El número de copias ha de estar entre 1 y 99."},
        {1, 0, 8, 1, 1, "La etiqueta no cabe en la hoja"},
        {1, 3, -1, 1, 1, "La etiqueta no cabe en la hoja"},
        {1, 3, 8, 9, 1, "La fila de inicio ha de estar entre 1 y 8."},
        {1, 3, 8, 0, 1, "La fila de inicio ha de estar entre 1 y 8."},
        {1, 3, 8, 1, 4, "La columna de inicio ha de estar entre 1 y 3."},
        {1, 3, 8, 1, 0, "La columna de inicio ha de estar entre 1 y 3."},
    };
    for (const Caso& c : casos) {
        const QString motivo = MotivoTiradaRechazada(c.copias, qint16(c.columnas), qint16(c.filas), c.fila, c.columna);
        SCOPED_TRACE(motivo.toStdString());
        // A text that starts with its terminator is the empty string, the case where no reason is
        // expected. Otherwise only the start of the message is compared, so it may go on with
        // further detail.
        if (*c.motivo == 0)
            EXPECT_TRUE(motivo.isEmpty());
        else
            EXPECT_TRUE(motivo.startsWith(QString::fromUtf8(c.motivo)));
    }
}

TEST(TiradaEtiquetas, ElRecorridoLlenaLasFilasYPasaDePaginaTrasLaUltima)
{
    // 3 columns by 2 rows from row 1, column 3: the sheet fills after four labels.
    qint16 fila = 1, columna = 3;
    // The cell is noted before each step and the flag after it, so llena[i] tells whether the
    // label at visto[i] was the last of its sheet. The fourth, at row 2, column 3, gives true and
    // the position goes back to row 1, column 1.
    std::vector<std::pair<int, int>> visto;
    std::vector<bool> llena;
    for (int i = 0; i < 5; ++i) {
        visto.emplace_back(fila, columna);
        llena.push_back(AvanzarEtiqueta(fila, columna, 3, 2));
    }
    const std::vector<std::pair<int, int>> esperado{{1, 3}, {2, 1}, {2, 2}, {2, 3}, {1, 1}};
    EXPECT_EQ(visto, esperado);
    // The parentheses around the vector keep the preprocessor from taking the commas between its
    // braces for further arguments of the macro.
    EXPECT_EQ(llena, (std::vector<bool>{false, false, false, true, false}));
}

// ---- Code 39 -----------------------------------------------------------------------

TEST(Codigo39Etiquetas, LaTablaDePatronesEsLaDelProgramaConInicioYParadaEnLosCodigosUnoYDos)
{
    // A digit is the width of a bar in modules, and a blank adds one module to the gap before the
    // next bar. Start and stop share one pattern because Code 39 uses the same character at both
    // ends; they are asked for as 1 and 2, and '*' itself has none. Small letters have none
    // either, so a reference has to be put in capitals before it is looked up.
    const std::pair<int, const char*> casos[] = {
        {1, "1 1221"}, {2, "1 1221"}, {'0', "11 221"}, {'A', "211 12"}, {' ', "1 2121"},
        {'$', "1 1 1 11"}, {'-', "1 1122"}, {'Z', "1 2211"}, {'#', ""}, {'@', ""},
        {'*', ""}, {',', ""}, {'_', ""}, {0, ""}, {'a', ""}, {3, ""},
    };
    for (const auto& [codigo, patron] : casos) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(PatronesCodigo39(codigo), QString::fromLatin1(patron));
    }
}

TEST(Codigo39Etiquetas, SoloSeCodificaLaReferenciaQueElCodigoPuedeLlevarEntera)
{
    // Small letters pass because they are encoded as capitals. "ß" does not, although its capitals
    // "SS" both have patterns: a reader would give back a text of a different length. The empty
    // reference passes and leaves only start and stop.
    const std::pair<const char*, bool> casos[] = {
        {"", true}, {"abc-1", true}, {"CHAMPU 500/2+$%.", true}, {"A_1", false}, {"A,1", false},
        {"A#1", false}, {"A@1", false}, {"A*1", false}, {"cañón", false}, {"CAFÉ", false}, {"ß", false},
    };
    for (const auto& [referencia, codificable] : casos) {
        SCOPED_TRACE(referencia);
        EXPECT_EQ(ReferenciaCodificable(QString::fromUtf8(referencia)), codificable);
    }
    // Start and stop alone are 540 twips; ten white modules each side.
    EXPECT_DOUBLE_EQ(AnchoCodigo39(QString()), 540 + 400);
    // Each character takes 13 modules, 260 twips. "AB" with start and stop makes four: 20 + 1040 +
    // 400 = 1460 twips. The 400 are the white modules of both sides, 2 × 10 × 20.
    EXPECT_DOUBLE_EQ(AnchoCodigo39(QStringLiteral("AB")), 20 + 260 * 4 + 400);
}

TEST_F(Etiquetas, LasBarrasDeUnaReferenciaSonLasTrabajadasAMano)
{
    // The reference is stored as a small "a" and the bars expected below are those of a capital
    // "A".
    articulo(QStringLiteral("a"), QStringLiteral("Alfa"), 10);
    EntradaTirada e = entrada(QStringLiteral("Articulos"), QStringLiteral("a"), QStringLiteral("a"));
    e.etiquetas.modelo = 1;
    const ResultadoTirada r = imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
    EXPECT_TRUE(r.impresa);

    // Row 1, column 1: the quiet zone from 1 mm in (56,7 twips), 9 mm + 1 mm down.
    const double x = 56.7 + 200;
    const double y = 567;
    // Start, "A" and stop, in modules from the symbol's edge: (first module, width).
    const std::vector<std::pair<int, int>> modulos{{1, 1},  {4, 1},  {6, 2},  {9, 2},  {12, 1},
                                                   {14, 2}, {17, 1}, {19, 1}, {22, 1}, {24, 2},
                                                   {27, 1}, {30, 1}, {32, 2}, {35, 2}, {38, 1}};
    const QImage hoja = pagina(1);
    // The row read lies 300 twips below the top of the bars, well inside their 645, at dot (567 +
    // 300) / 5 = 173. It crosses the whole page, so anything else printed at that height would add
    // runs and break the count.
    const std::vector<std::pair<int, int>> tramos = pruebas::TramosOscuros(hoja, int(Puntos288(y + 300)));
    // A fatal check, because the loop indexes both lists with the same counter.
    ASSERT_EQ(tramos.size(), modulos.size());
    for (size_t i = 0; i < modulos.size(); ++i) {
        SCOPED_TRACE(i);
        // A module is 4 dots, so a tolerance of 1 dot absorbs the rounding to whole dots and still
        // tells a bar of one module from one of two. The first bar is expected at (256,7 + 20) / 5
        // = 55,3.
        EXPECT_NEAR(tramos[i].first, Puntos288(x + 20 * modulos[i].first), 1.0);
        EXPECT_NEAR(tramos[i].second, Puntos288(20 * modulos[i].second), 1.0);
    }
    // Every bar 645 twips high from the text origin.
    const int columna = tramos.front().first + 1;
    int arriba = 0;
    while (arriba < hoja.height() && hoja.pixelColor(columna, arriba).lightness() >= 128)
        ++arriba;
    int abajo = arriba;
    while (abajo < hoja.height() && hoja.pixelColor(columna, abajo).lightness() < 128)
        ++abajo;
    EXPECT_NEAR(arriba, Puntos288(y), 1.0);
    EXPECT_NEAR(abajo, Puntos288(y + 645), 1.0);
}

TEST_F(Etiquetas, UnLectorLeeCadaCodigoImpresoEnMayusculasYSuAnchoEsElDeSusCaracteres)
{
    // Written in an order other than that of the keys and with mixed case, so that the run's own
    // order and the change to capitals both show in the result.
    const QStringList referencias{QStringLiteral("champu-500"), QStringLiteral("TINTE 7.1"), QStringLiteral("A/B+C$%")};
    for (const QString& r : referencias)
        articulo(r, QStringLiteral("Producto"), 5);
    // The labels come out as "A/B+C$%", "champu-500", "TINTE 7.1", an order that ignores case; by
    // character codes the small "c" would follow the capital "T".
    EntradaTirada e = entrada(QStringLiteral("Articulos"), QStringLiteral("A"), QStringLiteral("zzz"));
    e.etiquetas.modelo = 2;
    const ResultadoTirada r = imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
    ASSERT_TRUE(r.impresa);
    ASSERT_EQ(r.etiquetas, 3);
    EXPECT_TRUE(r.sinCodigo.isEmpty());

    const QImage hoja = pagina(1);
    // In key order: "A/B+C$%", "champu-500", "TINTE 7.1", columns 1 to 3 of row 1.
    const QStringList enOrden{QStringLiteral("A/B+C$%"), QStringLiteral("champu-500"), QStringLiteral("TINTE 7.1")};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(enOrden[k].toStdString());
        const double izquierda = 56.7 + k * 70 * 56.7;
        // The cut takes in the white zones of both sides, which a reader needs to find the ends of
        // the symbol, plus a few dots for rounding. The longest reference, "champu-500", takes 20
        // + 260 × 12 + 400 = 3540 twips or 708 dots, less than the 793,8 dots of a label, so the
        // cut does not reach the neighbour's bars.
        const QRect zona(int(Puntos288(izquierda)) - 2, int(Puntos288(567)) - 4,
                         int(Puntos288(AnchoCodigo39(enOrden[k]))) + 4, int(Puntos288(645)) + 8);
        const QImage simbolo = hoja.copy(zona);
        // The view holds a pointer into `simbolo` and copies nothing, so the image has to live
        // until the reading is over. It takes one byte of grey per dot, and the line length is
        // passed because QImage pads its rows and they may be longer than the width.
        const ZXing::ImageView vista(simbolo.constBits(), simbolo.width(), simbolo.height(), ZXing::ImageFormat::Lum,
                                     int(simbolo.bytesPerLine()));
        ZXing::DecodeHints pistas;
        // With the format fixed, a symbol that happened to read as some other kind of code could
        // not pass.
        pistas.setFormats(ZXing::BarcodeFormat::Code39);
        const ZXing::Result leido = ZXing::ReadBarcode(vista, pistas);
        ASSERT_TRUE(leido.isValid());
        EXPECT_EQ(QString::fromStdWString(leido.text()), enOrden[k].toUpper());

        // The bars from 220 twips in (the quiet zone and the start's gap) over 260 n − 20 twips.
        const auto tramos = pruebas::TramosOscuros(hoja, int(Puntos288(567 + 300)));
        // The row crosses the three labels, so only the runs that begin inside this symbol's zone
        // are kept.
        std::vector<std::pair<int, int>> dentro;
        for (const auto& t : tramos)
            if (t.first >= zona.left() && t.first < zona.right())
                dentro.push_back(t);
        ASSERT_FALSE(dentro.empty());
        // Start and stop count as characters. For "champu-500" n is 12, and the distance from the
        // first bar's left edge to the last one's right edge is 260 × 12 - 20 = 3100 twips, 620
        // dots.
        const int n = int(enOrden[k].size()) + 2;
        EXPECT_NEAR(dentro.front().first, Puntos288(izquierda + 220), 1.0);
        EXPECT_NEAR(dentro.back().first + dentro.back().second - dentro.front().first, Puntos288(260 * n - 20), 1.0);
    }
}

TEST_F(Etiquetas, UnaReferenciaQueElCodigoNoAdmiteSaleSinBarrasYLaTiradaLaNombraAlFinal)
{
    articulo(QStringLiteral("A_1"), QStringLiteral("Alfa"), 10);
    articulo(QStringLiteral("B1"), QStringLiteral("Beta"), 10);
    // The answer is prepared beforehand because the message opens inside the run, before
    // imprime_registros returns.
    dialogos().responder(Respuesta::Aceptar);
    EntradaTirada e = entrada(QStringLiteral("Articulos"), QStringLiteral("A"), QStringLiteral("C"));
    e.etiquetas.modelo = 1;
    const ResultadoTirada r = imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
    // A label without bars is still a printed label: it counts in the total and keeps its place on
    // the sheet.
    EXPECT_EQ(r.etiquetas, 2);
    EXPECT_EQ(r.sinCodigo, QStringList{QStringLiteral("A_1")});
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().endsWith(QStringLiteral("sin código de barras:\nA_1")));

    // No bars in the first label, those of B1 in the second; both reference lines print.
    const auto tramos = pruebas::TramosOscuros(pagina(1), int(Puntos288(567 + 300)));
    ASSERT_FALSE(tramos.empty());
    // The first dark run at bar height starts beyond the first label's width, 793,8 dots, so the
    // label of "A_1" has no bars at all.
    EXPECT_GT(tramos.front().first, Puntos288(70 * 56.7));
    EXPECT_EQ(con(QStringLiteral("A_1")).size(), 1u);
    EXPECT_EQ(con(QStringLiteral("B1")).size(), 1u);
}

// ---- Where the lines go --------------------------------------------------------------

TEST_F(Etiquetas, LasLineasDeUnaEtiquetaBajanUnaAlturaYUnQuintoYParanAntesDelBorde)
{
    EntradaTirada e = entrada(QStringLiteral("Solo"));
    e.etiquetas.lineas = {QStringLiteral("Uno"), QStringLiteral("Dos"), QString(), QStringLiteral("Cuatro")};
    imprime_etiqueta_sola(ImpresoraPrograma(), e);
    // at(0) throws when the word was not printed, which fails the test; the same form is used
    // below wherever a missing word would make the measurement meaningless.
    const double uno = con(QStringLiteral("Uno")).at(0).y;
    // The first line 9 mm + 1 mm below the page's top, 1 mm in from its left edge.
    EXPECT_NEAR(uno, Puntos(567), 3.0);
    EXPECT_NEAR(con(QStringLiteral("Uno")).at(0).x, Puntos(56.7), 1.5);
    // The font is 200 twips high, and a fifth of it, 40, separates the lines, hence 240 a line and
    // 3 × 240 = 720 down to the fourth. Distances between two words are held to 0,1 points, while
    // the place on the page is given a wider margin.
    EXPECT_NEAR(con(QStringLiteral("Dos")).at(0).y - uno, Puntos(240), 0.1);
    // An empty line still moves the next one down.
    EXPECT_NEAR(con(QStringLiteral("Cuatro")).at(0).y - uno, Puntos(720), 0.1);

    // A 50-point font on a 35 mm label: 1000 + 200 + 1000 twips reach past 1984,5 − 113,4; line 1 alone.
    nuevoPdf();
    // The same label is printed again with only the font changed. A second line would end at 2200
    // twips, past the limit of 1984,5 - 113,4 = 1871,1, whereas the first ends at 1000.
    ajuste("EtiTamañoFuente", QStringLiteral("50"));
    imprime_etiqueta_sola(ImpresoraPrograma(), e);
    EXPECT_EQ(con(QStringLiteral("Uno")).size(), 1u);
    EXPECT_TRUE(con(QStringLiteral("Dos")).empty());
}

TEST_F(Etiquetas, UnaEtiquetaDeDireccionPoneElCodigoPostalConCincoCifrasYLaPoblacionAlLado)
{
    clientes({{1, "Lola"}});
    // This client has an ordinary street, "Mayor", as well as a shipping one, so that a label that
    // printed both or chose the wrong one would be noticed.
    empresa->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Juan"}, {"Domicilio", "Mayor"},
                                   {"Domicilio Envio", "Nueva"}, {"Codigo Postal Envio", 28001},
                                   {"Poblacion Envio", "Madrid"}});
    // The top of a plain label is measured first and its PDF thrown away; the lines of the address
    // are then compared with it, free of the offset between the text origin and the top of a word.
    const double tope = topeEtiquetaSola();
    nuevoPdf();
    imprime_registros(empresa->bd(), ImpresoraPrograma(), entrada(QStringLiteral("Clientes"), "1", "1"));
    EXPECT_NEAR(con(QStringLiteral("Lola")).at(0).y, tope, 0.1);
    EXPECT_NEAR(con(QStringLiteral("Mayor")).at(0).y - tope, Puntos(240), 0.1);
    const PalabraPdf postal = con(QStringLiteral("08001")).at(0);
    EXPECT_NEAR(postal.y - tope, Puntos(480), 0.1);
    // The town 3,5 font heights right of the postal code: 700 twips.
    const PalabraPdf poblacion = con(QStringLiteral("Barcelona")).at(0);
    EXPECT_NEAR(poblacion.y, postal.y, 0.1);
    EXPECT_NEAR(poblacion.x - postal.x, Puntos(700), 1.0);
    EXPECT_NEAR(con(QStringLiteral("Provincia")).at(0).y - tope, Puntos(720), 0.1);

    // The shipping address in place of the ordinary one; the name stays.
    nuevoPdf();
    EntradaTirada e = entrada(QStringLiteral("Clientes"), "2", "2");
    e.etiquetas.datosEnvio = true;
    imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
    EXPECT_EQ(con(QStringLiteral("Juan")).size(), 1u);
    EXPECT_EQ(con(QStringLiteral("Nueva")).size(), 1u);
    EXPECT_EQ(con(QStringLiteral("28001")).size(), 1u);
    EXPECT_EQ(con(QStringLiteral("Madrid")).size(), 1u);
    EXPECT_TRUE(con(QStringLiteral("Mayor")).empty());
}

TEST_F(Etiquetas, ElModeloDosPoneLaReferenciaBajoLasBarrasYLuegoDescripcionYPrecio)
{
    articulo(QStringLiteral("a1"), QStringLiteral("Alfa"), 10);
    // The plain label's first word stands where the bars begin in this model, so the differences
    // below are distances from the top of the bars.
    const double tope = topeEtiquetaSola();
    nuevoPdf();
    EntradaTirada e = entrada(QStringLiteral("Articulos"), QStringLiteral("a1"), QStringLiteral("a1"));
    e.etiquetas.modelo = 2;
    imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
    // Bars 645 twips high, a fifth of the font height, then the line rule.
    EXPECT_NEAR(con(QStringLiteral("Ref:")).at(0).y - tope, Puntos(685), 0.1);
    // The reference as stored, not in capitals.
    EXPECT_EQ(con(QStringLiteral("a1")).size(), 1u);
    // Each line adds the usual 240 twips to the one before: 685 + 240 = 925 for the description
    // and 925 + 240 = 1165 for the price.
    EXPECT_NEAR(con(QStringLiteral("Alfa")).at(0).y - tope, Puntos(925), 0.1);
    EXPECT_NEAR(con(QStringLiteral("PVP:")).at(0).y - tope, Puntos(1165), 0.1);
    EXPECT_EQ(con(QStringLiteral("12,10")).size(), 1u);
}

TEST_F(Etiquetas, CadaModeloImprimeSusElementos)
{
    articulo(QStringLiteral("R1"), QStringLiteral("Alfa"), 10);
    struct Caso {
        int modelo;
        bool barras, precio;
    };
    // Models 1 and 2 carry bars, 2 and 3 the price, and 4 neither; the reference and the
    // description are expected in all four. The second currency is asked for in every case, so its
    // absence in 1 and 4 comes from the missing price.
    for (const Caso c : {Caso{1, true, false}, Caso{2, true, true}, Caso{3, false, true}, Caso{4, false, false}}) {
        SCOPED_TRACE(c.modelo);
        nuevoPdf();
        EntradaTirada e = entrada(QStringLiteral("Articulos"), QStringLiteral("R1"), QStringLiteral("R1"));
        e.etiquetas.modelo = c.modelo;
        e.etiquetas.dual = true; // no price, no second currency
        imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
        EXPECT_EQ(con(QStringLiteral("R1")).size(), 1u);
        EXPECT_EQ(con(QStringLiteral("Alfa")).size(), 1u);
        EXPECT_EQ(con(QStringLiteral("PVP:")).size(), c.precio ? 1u : 0u);
        EXPECT_EQ(con(QStringLiteral("pts.)")).size(), c.precio ? 1u : 0u);
        EXPECT_EQ(pruebas::ColumnasAltas(pagina(1), int(Puntos288(600))) > 0, c.barras);
    }
}

// ---- The price ----------------------------------------------------------------------

TEST_F(Etiquetas, ElPrecioConIvaSaleRedondeadoYLaOtraMonedaPartedeLoQueSeMuestra)
{
    articulo(QStringLiteral("A"), QStringLiteral("Alfa"), 10, 1, {{"PVP 2", 1000}, {"PVP 3", 10.555}});
    // The amount is chosen so that the order of rounding shows. Unrounded, 10,555798 × 166,386 =
    // 1.756,34 would print 1.756 pesetas; starting from the 10,56 on the label it gives 1.757.
    articulo(QStringLiteral("B"), QStringLiteral("Beta"), 8.7238, 1);
    articulo(QStringLiteral("C"), QStringLiteral("Sin tipo"), 10, 9);
    struct Caso {
        int moneda;
        const char* referencia;
        const char* nivel;
        bool dual;
        const char* texto;
    };
    // Currency 2 makes euros the main one and puts pesetas in brackets; 1 does the reverse. "PVP1
    // con IVA" adds the tax to the first price, while the numbered levels print the stored amount
    // without it.
    const Caso casos[] = {
        // 10 + 21 % = 12,10; in pesetas 12,10 × 166,386 = 2.013,27.
        {2, "A", "PVP1 con IVA", false, "12,10"},
        {2, "A", "PVP1 con IVA", true, "12,10.  (2.013 pts.)"},
        // 8,7238 × 1,21 = 10,555798 shows 10,56, and the pesetas start from it: 1.757,04.
        {2, "B", "PVP1 con IVA", true, "10,56.  (1.757 pts.)"},
        // A price level's pesetas start from the stored 10,555: 1.756,20.
        {2, "A", "PVP 3", true, "10,56.  (1.756 pts.)"},
        {2, "A", "PVP 2", true, "1.000,00.  (166.386 pts.)"},
        // A tax type that does not exist counts as 0 %.
        {2, "C", "PVP1 con IVA", false, "10,00"},
        // An article that does not exist prices 0.
        {2, "X", "PVP 1", false, "0,00"},
        // Pesetas the main currency, without decimals: 12,1 shows 12; 12 / 166,386 = 0,0721.
        {1, "A", "PVP1 con IVA", true, "12.  (0,07 euros)"},
        {1, "A", "PVP 2", false, "1.000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.nivel);
        MonedaPrincipal = c.moneda;
        EXPECT_EQ(TextoPrecioEtiqueta(QString::fromUtf8(c.referencia), QString::fromUtf8(c.nivel), c.dual),
                  QString::fromUtf8(c.texto));
    }
    // The main currency is a global, so it is set back to euros for the tests that run later in
    // the same process. The checks in the loop are not fatal, and a failed case still reaches this
    // line.
    MonedaPrincipal = 2;
}

// ---- The walk over the sheet -----------------------------------------------------------

TEST_F(Etiquetas, LasCopiasDeCadaClienteVanSeguidasPorFilasEnUnaSolaHoja)
{
    // The fourth client lies outside the range 1 to 3 and is there to show that the upper end
    // holds.
    clientes({{1, "Uno"}, {2, "Dos"}, {3, "Tres"}, {4, "Cuatro"}});
    const ResultadoTirada r =
        imprime_registros(empresa->bd(), ImpresoraPrograma(), entrada(QStringLiteral("Clientes"), "1", "3", "2"));
    EXPECT_TRUE(r.impresa);
    EXPECT_EQ(r.etiquetas, 6);
    EXPECT_EQ(paginas(), 1);
    // Row and column of each name: 70 mm across, 35 mm down from the first label.
    const PalabraPdf primero = con(QStringLiteral("Uno")).at(0);
    // Names repeat, so a multimap is used. It keeps equal keys in the order inserted and compares
    // them in that order, which means that the two copies of a client must also follow each other
    // as expected. A word one label height below the first rounds to 1 and so to row 2.
    std::multimap<QString, std::pair<int, int>> sitios;
    for (const char* n : {"Uno", "Dos", "Tres", "Cuatro"})
        for (const PalabraPdf& p : con(QString::fromUtf8(n)))
            sitios.emplace(p.texto, std::pair(int(std::lround((p.y - primero.y) / Puntos(35 * 56.7))) + 1,
                                              int(std::lround((p.x - primero.x) / Puntos(70 * 56.7))) + 1));
    const std::multimap<QString, std::pair<int, int>> esperado{
        {"Uno", {1, 1}}, {"Uno", {1, 2}}, {"Dos", {1, 3}}, {"Dos", {2, 1}}, {"Tres", {2, 2}}, {"Tres", {2, 3}}};
    EXPECT_EQ(sitios, esperado);
}

TEST_F(Etiquetas, LaHojaLlenaPasaDePaginaSoloCuandoSigueOtraEtiqueta)
{
    clientes({{1, "Uno"}, {2, "Dos"}, {3, "Tres"}, {4, "Cuatro"}, {5, "Cinco"}, {6, "Seis"},
              {7, "Siete"}, {8, "Ocho"}, {9, "Nueve"}, {10, "Diez"}, {11, "Once"}, {12, "Doce"}, {13, "Trece"}});
    struct Caso {
        const char* nombre;
        const char* hasta;
        const char* fila;
        const char* columna;
        int paginas;
    };
    // A sheet holds 3 × 8 = 24 labels. Twelve clients with two copies fill it exactly and must not
    // open an empty second page. The case that starts at row 8, column 3 has to stay last, because
    // the checks after the loop read the PDF it leaves.
    const Caso casos[] = {
        {"24 etiquetas desde la fila 1, columna 1: una hoja justa", "12", "1", "1", 1},
        {"26 etiquetas: la segunda hoja", "13", "1", "1", 2},
        {"desde la última de la hoja: la segunda etiqueta abre otra", "1", "8", "3", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        nuevoPdf();
        EntradaTirada e = entrada(QStringLiteral("Clientes"), "1", c.hasta, "2");
        e.fila = QString::fromUtf8(c.fila);
        e.columna = QString::fromUtf8(c.columna);
        const ResultadoTirada r = imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
        EXPECT_EQ(paginas(), c.paginas);
        // The page count the run reports is compared with the same figure as the pages found in
        // the PDF.
        EXPECT_EQ(r.paginas, c.paginas);
    }
    // The label at row 8, column 3 is the last of page 1; the next one opens page 2 at row 1, column 1.
    const std::vector<PalabraPdf> uno = con(QStringLiteral("Uno"));
    ASSERT_EQ(uno.size(), 2u);
    EXPECT_EQ(uno[0].pagina, 1);
    // Row 8 is seven label heights below row 1, and column 3 is two label widths right of column
    // 1.
    EXPECT_NEAR(uno[0].y - uno[1].y, Puntos(7 * 35 * 56.7), 0.1);
    EXPECT_NEAR(uno[0].x - uno[1].x, Puntos(2 * 70 * 56.7), 1.0);
    EXPECT_EQ(uno[1].pagina, 2);
}

TEST_F(Etiquetas, ElRangoDeLosCodigosSePasaComoValorYElDeReferenciasSeComparaComoTexto)
{
    clientes({{10, "Diez"}, {11, "Once"}});
    articulo(QStringLiteral("O'NEIL"), QStringLiteral("Apostrofo"), 1);
    articulo(QStringLiteral("B"), QStringLiteral("Be"), 1);
    struct Caso {
        const char* tabla;
        const char* desde;
        const char* hasta;
        int etiquetas;
    };
    // "10 OR 1=1" must act as a value: as part of the query's text it would match both clients and
    // give 2 labels. The apostrophe in "O'NEIL" would likewise end a quoted text early. From "Z"
    // to "A" nothing matches, and from "A" to "C" only "B" does.
    const Caso casos[] = {
        {"Clientes", "10", "10", 1},
        {"Clientes", "10 OR 1=1", "10", 1},
        {"Articulos", "O'NEIL", "O'NEIL", 1},
        {"Articulos", "Z", "A", 0},
        {"Articulos", "A", "C", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.desde);
        nuevoPdf();
        EntradaTirada e = entrada(QString::fromUtf8(c.tabla), QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta));
        e.etiquetas.modelo = 4; // no bars: an apostrophe has none
        const ResultadoTirada r = imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
        EXPECT_EQ(r.etiquetas, c.etiquetas);
        EXPECT_EQ(r.impresa, c.etiquetas > 0);
    }
    // A range without records ends quietly: the run reports that it printed nothing, and no
    // message opens.
    EXPECT_TRUE(dialogos().textos().isEmpty());
}

TEST_F(Etiquetas, UnaTiradaRechazadaLoDiceYNoImprimeNada)
{
    clientes({{1, "Uno"}});
    struct Caso {
        const char* nombre;
        const char* copias;
        const char* fila;
        const char* anchoEtiqueta;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"copias vacías", "", "1", "70", "El número de copias ha de estar entre 1 y 99."},
        {"copias a cero", "0", "1", "70", "El número de copias ha de estar entre 1 y 99."},
        {"etiqueta más ancha que la hoja", "1", "1", "300", "La etiqueta no cabe en la hoja"},
        {"fila fuera de la hoja", "1", "9", "70", "La fila de inicio ha de estar entre 1 y 8."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        nuevoPdf();
        // The messages of the case before are dropped so that exactly one can be expected below;
        // the answer is therefore given after this call.
        dialogos().reiniciar();
        // The width is written in every case, so the 300 of the third does not last into the
        // fourth, which has to fail because of its row.
        ajuste("EtiTamañoEtiAncho", QString::fromUtf8(c.anchoEtiqueta));
        EntradaTirada e = entrada(QStringLiteral("Clientes"), "1", "1", QString::fromUtf8(c.copias));
        e.fila = QString::fromUtf8(c.fila);
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoTirada r = imprime_registros(empresa->bd(), ImpresoraPrograma(), e);
        EXPECT_EQ(r.etiquetas, 0);
        EXPECT_FALSE(r.impresa);
        // The refusal comes before the document is begun, so not even a header reaches the buffer.
        EXPECT_TRUE(pdf().isEmpty());
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos().front().startsWith(QString::fromUtf8(c.mensaje)));
    }
}

// ---- The lines of a document -----------------------------------------------------------

TEST(UnidadesEtiquetas, CadaLineaDaLasUnidadesEnterasDeSuCantidadRedondeada)
{
    // The rounding uses this global. With two decimals 2,999 becomes 3,00 and gives 3 units, while
    // 2,994 becomes 2,99 and loses its fraction to give 2. Negative and null quantities give none.
    NumDecimalesCantidades = 2;
    const std::pair<QVariant, int> casos[] = {
        {3, 3}, {2.5, 2}, {0.5, 0}, {0.4, 0}, {-1, 0}, {QVariant(), 0}, {2.999, 3}, {2.994, 2},
    };
    for (const auto& [cantidad, unidades] : casos) {
        SCOPED_TRACE(cantidad.toString().toStdString());
        EXPECT_EQ(UnidadesLineaEtiquetas(cantidad), unidades);
    }
}

TEST_F(Etiquetas, LasLineasDeUnDocumentoDanUnidadesPorCopiasDeSuArticulo)
{
    articulo(QStringLiteral("A"), QStringLiteral("Alfa"), 1);
    articulo(QStringLiteral("B"), QStringLiteral("Beta"), 1);
    articulo(QStringLiteral("C"), QStringLiteral("Gamma"), 1);
    articulo(QStringLiteral("D"), QStringLiteral("Delta"), 1);
    // The run finds this table from the document's name, "Albaranes de Compra", with "Lineas "
    // before it.
    const QString lineas = QStringLiteral("Lineas Albaranes de Compra");
    const auto linea = [&](int numero, int orden, const QVariant& articulo, double cantidad) {
        empresa->insertar(lineas, {{"Numero", numero}, {"Linea", orden}, {"Articulo", articulo}, {"Cantidad", cantidad}});
    };
    linea(5, 2, QStringLiteral("B"), 2.5); // after line 1, whatever the order written
    linea(5, 1, QStringLiteral("A"), 3);
    linea(5, 3, QStringLiteral("C"), 0.5);
    linea(5, 4, QStringLiteral("D"), -1);
    linea(5, 5, QVariant(), 1);            // a text line
    linea(5, 6, QStringLiteral("X"), 1);   // an article since removed
    linea(6, 1, QStringLiteral("A"), 7);   // another document

    EntradaTirada e = entrada(QStringLiteral("Articulos"), {}, {}, QStringLiteral("2"));
    e.etiquetas.modelo = 4;
    e.NombreDocumento = QStringLiteral("Albaranes de Compra");
    e.NumeroDocumento = QStringLiteral("5");
    // The callback runs between labels and between lines, and its answer decides whether the run
    // goes on; this one counts the calls and lets it continue.
    int cedidas = 0;
    const ResultadoTirada r = etiquetas_documento(empresa->bd(), ImpresoraPrograma(), e, [&] {
        ++cedidas;
        return true;
    });
    // 3 × 2 of A, then 2 × 2 of B; the rest give none.
    EXPECT_TRUE(r.impresa);
    EXPECT_EQ(r.etiquetas, 10);
    EXPECT_EQ(con(QStringLiteral("Alfa")).size(), 6u);
    EXPECT_EQ(con(QStringLiteral("Beta")).size(), 4u);
    EXPECT_TRUE(con(QStringLiteral("Gamma")).empty());
    EXPECT_TRUE(con(QStringLiteral("Delta")).empty());
    EXPECT_TRUE(con(QStringLiteral("X")).empty());
    // The labels carry on from one line to the next: Beta's first is the seventh, row 3 column 1.
    const PalabraPdf alfa = con(QStringLiteral("Alfa")).at(0);
    // The six labels of Alfa fill two rows of three, so Beta begins two label heights lower in the
    // same column.
    const PalabraPdf beta = con(QStringLiteral("Beta")).at(0);
    EXPECT_NEAR(beta.y - alfa.y, Puntos(2 * 35 * 56.7), 0.1);
    EXPECT_NEAR(beta.x, alfa.x, 0.1);
    // One yield after every label and one after every line.
    EXPECT_EQ(cedidas, 10 + 6);
}

TEST_F(Etiquetas, UnaTiradaDeDocumentoQueSeDetieneAbandonaSuDocumento)
{
    articulo(QStringLiteral("A"), QStringLiteral("Alfa"), 1);
    empresa->insertar("Lineas Albaranes de Compra", {{"Numero", 5}, {"Linea", 1}, {"Articulo", "A"}, {"Cantidad", 5}});
    EntradaTirada e = entrada(QStringLiteral("Articulos"));
    e.NombreDocumento = QStringLiteral("Albaranes de Compra");
    e.NumeroDocumento = QStringLiteral("5");
    int cedidas = 0;
    // The first call answers true and the second false, so the run stops early although the line
    // asks for five labels. The count of 2 also shows that nothing is asked again after the
    // refusal.
    const ResultadoTirada r = etiquetas_documento(empresa->bd(), ImpresoraPrograma(), e, [&] { return ++cedidas < 2; });
    EXPECT_FALSE(r.impresa);
    EXPECT_EQ(cedidas, 2);
    // A stopped run must leave no document open on the shared printer, and it opens no message
    // about the stop.
    EXPECT_FALSE(ImpresoraPrograma().documentoAbierto());
    EXPECT_TRUE(dialogos().textos().isEmpty());
}

} // namespace
