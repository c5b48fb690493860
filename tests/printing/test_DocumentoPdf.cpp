// The PDF file of stored documents: its small routines, the run drawn on a
// writer that records its calls (positions worked out by hand), and real
// files read back by pdftotext, pdfinfo and qpdf.

#include "ApoyoImpresion.h"
#include "ApoyoPdf.h"
#include "apoyo/EmpresaPrueba.h"
#include "apoyo/EscritorPdfGrabado.h"
#include "apoyo/ImprimirQt.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "printing/CanalTicket.h"
#include "printing/CamposDocumento.h"
#include "printing/DocumentoPdf.h"
#include "printing/ImprimirDocumento.h"
#include "printing/TextosPdf.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "platform/qr/CodigoQr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>

using namespace pruebas;

namespace {

// The kind of document most of these tests print, used both as the format's kind and, after
// "Cabecera " or "Lineas ", as the end of a table name. The string must therefore match the tables
// exactly.
const char* FV = "Facturas de Venta";
// A row is 1,4 times the font size: 10 points × 1,4 = 14 points = 280 twips, and with 567 twips to
// the centimetre that is 0,49383 cm. The expected heights of detail rows below are multiples of
// it.
constexpr double Fila10 = 10 * 28.0 / 567; // a detail row of size 10, in cm

// ---- the small routines -----------------------------------------------------------

struct CasoColor {
    const char* nombre;
    // Six hexadecimal digits in the order blue, green, red, so "Azul" is 800000 and "Rojo" is
    // 000080.
    const char* digitos;
};

// The palette is a plain function of the name, so this suite needs none of the database set-up the
// other fixtures bring.
class ColorPorNombre : public ::testing::TestWithParam<CasoColor> {};

TEST_P(ColorPorNombre, SeisCifrasAzulVerdeRojo)
{
    EXPECT_EQ(brv::colorPorNombre(QString::fromUtf8(GetParam().nombre)), QString::fromUtf8(GetParam().digitos));
}

INSTANTIATE_TEST_SUITE_P(
    Paleta, ColorPorNombre,
    ::testing::Values(CasoColor{"Azul", "800000"}, CasoColor{"Verde", "008000"}, CasoColor{"Aguamarina", "808000"},
                      CasoColor{"Rojo", "000080"}, CasoColor{"Fucsia", "800080"}, CasoColor{"Amarillo", "008080"},
                      CasoColor{"Blanco", "C0C0C0"}, CasoColor{"Gris", "808080"}, CasoColor{"Azul Claro", "FF0000"},
                      CasoColor{"Verde claro", "00FF00"}, CasoColor{"Aguamarina claro", "FFFF00"},
                      CasoColor{"Rojo claro", "0000FF"}, CasoColor{"Fucsia claro", "FF00FF"},
                      CasoColor{"Amarillo claro", "00FFFF"}, CasoColor{"Blanco brillante", "FFFFFF"},
                      // Letter case counts; an unknown or empty name is black.
                      CasoColor{"rojo", "000000"}, CasoColor{"Verde Claro", "000000"},
                      CasoColor{"Azul claro", "000000"}, CasoColor{"Negro", "000000"}, CasoColor{"", "000000"}));

TEST(ColorPdf, RojoDeLasDosUltimasCifrasAzulDeLasDosPrimeras)
{
    // "808000": blue 80, green 80, red 00.
    const brv::ColorPdf aguamarina = brv::ColorPdfPorNombre("Aguamarina");
    // Hexadecimal 80 is 128. Comparing the three parts as one tuple makes a swap of red and blue
    // fail, which a look at green alone would miss.
    EXPECT_EQ(std::make_tuple(aguamarina.rojo, aguamarina.verde, aguamarina.azul), std::make_tuple(0, 128, 128));
    // "Amarillo claro" is 00FFFF: blue 00, green FF and red FF, which gives red 255, green 255 and
    // blue 0.
    const brv::ColorPdf amarillo = brv::ColorPdfPorNombre("Amarillo claro");
    EXPECT_EQ(std::make_tuple(amarillo.rojo, amarillo.verde, amarillo.azul), std::make_tuple(255, 255, 0));
}

TEST(AgruparCuatro, GruposDeCuatroConUnBlanco)
{
    // The edge cases are the empty text, which stays empty, and lengths that are a multiple of
    // four, which must not end in a blank: eight letters give two groups and a single blank
    // between them.
    const std::pair<QString, QString> casos[] = {
        {"ABCDEFGHIJ", "ABCD EFGH IJ"}, {"", ""}, {"ABCD", "ABCD"}, {"ABCDEFGH", "ABCD EFGH"}, {"ABC", "ABC"},
        {"20381234561234567890", "2038 1234 5612 3456 7890"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(brv::agruparCuatro(texto), esperado) << texto.toStdString();
    // The second argument leaves no trace in the result: the first text comes back as it went in.
    EXPECT_EQ(brv::copiarCadena("12,50", "Importe"), "12,50");
}

// ---- file names ------------------------------------------------------------------------

struct CasoNombrePdf {
    const char* clase;
    // The number is passed as text because it may carry characters the file name has to lose, as
    // "1.215" does.
    const char* numero;
    const char* esperado;
};

// Sales invoices are named from the series and number stored in their header, so this suite needs
// the database; the other kinds take their name from the kind and the number alone.
class NombreFicheroPdf : public PdfPrueba, public ::testing::WithParamInterface<CasoNombrePdf> {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the headers below are added to the company it
        // prepares.
        PdfPrueba::SetUp();
        // Series and number are both present, so the file takes them in place of the internal
        // number: 1203 becomes "factura_F24-15.pdf".
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 1203}, {"SerieE", "F24"}, {"NumeroE", 15}});
        // With neither series nor number the invoice is a draft, and its file carries the internal
        // number: "factura_Borrador_1204.pdf".
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 1204}});
        // The slash and the dot of the series must go, so "F/24.B" and 16 give "F24B-16".
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 1205}, {"SerieE", "F/24.B"}, {"NumeroE", 16}});
        // A number without a series still counts as issued: the series part is empty and the
        // hyphen stays, as in "factura_-17.pdf".
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 1206}, {"NumeroE", 17}});
        // A purchase invoice is never named by a sales invoice of its number.
        empresa->insertar("Cabecera Facturas de Compra", {{"Numero", 1203}});
    }
};

TEST_P(NombreFicheroPdf, DeLaClaseYElNumero)
{
    EXPECT_EQ(brv::nombreFicheroPdf(QString::fromUtf8(GetParam().clase), QString::fromUtf8(GetParam().numero)),
              QString::fromUtf8(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Clases, NombreFicheroPdf,
    ::testing::Values(CasoNombrePdf{"Albaranes de Venta", "1215", "albaran1215.pdf"},
                      CasoNombrePdf{"Albaranes de Compra", "1215", "albaran1215.pdf"},
                      CasoNombrePdf{"Presupuestos de Venta", "87", "presupuesto87.pdf"},
                      CasoNombrePdf{"Facturas ProForma", "5", "factura5.pdf"},
                      CasoNombrePdf{"Facturas Rectificativas de Venta", "5", "factura5.pdf"},
                      CasoNombrePdf{"Facturas de Compra", "1203", "factura1203.pdf"},
                      CasoNombrePdf{"Pedidos a Proveedores", "5", "pedido5.pdf"},
                      CasoNombrePdf{"Notas de Compra", "5", "nota5.pdf"},
                      CasoNombrePdf{"Tickets de Venta", "5", "ticket5.pdf"},
                      CasoNombrePdf{"Partes de Asistencia", "5", "parte5.pdf"},
                      CasoNombrePdf{"Clientes", "5", "cliente5.pdf"},
                      CasoNombrePdf{"Facturas de Venta", "1203", "factura_F24-15.pdf"},
                      CasoNombrePdf{"Facturas de Venta", "1204", "factura_Borrador_1204.pdf"},
                      // The series and numbers lose the characters no file name holds.
                      CasoNombrePdf{"Facturas de Venta", "1205", "factura_F24B-16.pdf"},
                      CasoNombrePdf{"Facturas de Venta", "1206", "factura_-17.pdf"},
                      CasoNombrePdf{"Albaranes de Venta", "1.215", "albaran1215.pdf"},
                      CasoNombrePdf{"Albaranes de Venta", "12/1\\5", "albaran1215.pdf"},
                      // An invoice that does not exist is a draft, never the not-found mark.
                      CasoNombrePdf{"Facturas de Venta", "999", "factura_Borrador_999.pdf"}),
    [](const auto& i) {
        // GoogleTest accepts only letters, digits and underscores in a test name, and no two alike
        // within a suite. Blanks, dots and slashes become underscores: "Albaranes de Venta" with
        // "1.215" gives "Albaranes_de_Venta_1_215". A new case needs a kind and number that still
        // differ after this.
        return QString("%1_%2").arg(QString::fromUtf8(i.param.clase), QString::fromUtf8(i.param.numero))
            .replace(QRegularExpression("[^A-Za-z0-9]"), "_")
            .toStdString();
    });

// ---- calls of one element -------------------------------------------------------

QString comoTexto(const LlamadaPdf& l)
{
    QStringList n;
    // Four decimals, then the closing zeros and a bare point are cut: 93.5000 becomes 93.5 and
    // 200.0000 becomes 200. The fixed decimals matter, because without them the pattern would also
    // eat the zeros of a whole number such as 200.
    for (const double v : l.numeros)
        n << QString::number(v, 'f', 4).remove(QRegularExpression("\\.?0+$"));
    // The form is "operation(numbers; text)". A null text adds nothing, while an empty one still
    // adds "; ", which is why the boxes of shapes read "DrawTextBox(1, 1, 0, 0, 0; )". Calls
    // without numbers, such as DeclareFont, have no semicolon.
    QString t = l.operacion + '(' + n.join(", ");
    if (!l.texto.isNull())
        t += (n.isEmpty() ? "" : "; ") + l.texto;
    return t + ')';
}

// The calls of the k-th element drawn (from 0): the pages' starts left
// out, an element ends with the 1 × 1 mm box of its value.
QStringList llamadasElemento(const EscritorPdfGrabado& w, int k)
{
    // There is at least one group from the start, so back() is valid before the first call is
    // added. When the last call was a closing box, the list ends in an empty group.
    std::vector<QStringList> grupos(1);
    for (const LlamadaPdf& l : w.llamadas) {
        // These two belong to the page and the file, not to an element; left in, NewPage would
        // shift the calls expected of the first element.
        if (l.operacion == "NewPage" || l.operacion == "SaveToFile")
            continue;
        grupos.back() << comoTexto(l);
        // A shape draws a box of its own first, for instance 200 × 45, and that one must not close
        // the group. A text that runs over several rows closes one group for each 1 × 1 box, so k
        // counts elements only while each has a single box.
        if (l.operacion == "DrawTextBox" && l.numeros[0] == 1 && l.numeros[1] == 1)
            grupos.emplace_back();
    }
    // An index past the last group gives an empty list, so a missing element shows as a failed
    // comparison instead of a read out of bounds.
    return size_t(k) < grupos.size() ? grupos[size_t(k)] : QStringList();
}

TEST_F(PdfPrueba, CabeceraCadaElementoConSuPosicionFuenteEstiloYColor)
{
    // Invoice 7 of customer 7 with no lines, so the calls recorded are those of the header's
    // elements alone.
    factura(7, 7, 0);
    formato(1, FV);
    elemento(1, "Cabecera", "Texto Fijo", 2, 3,
             {{"Texto", "FACTURA"}, {"Fuente", "Times New Roman"}, {"Tamaño", 14}, {"Negrita", true},
              {"Cursiva", true}, {"Subrayado", true}, {"Color", "Rojo"}});
    elemento(1, "Cabecera", "Razon Social Cliente", 12, 3.5,
             {{"Fuente", "Times New Roman"}, {"Cursiva", true}, {"Alineacion", "Derecha"}, {"Color", "Azul Claro"}});
    // The ends are places too, not lengths. The stroke runs from x 10 to x 200, at 95 − 1,5 = 93,5
    // mm.
    elemento(1, "Cabecera", "Línea", 1, 9.5, {{"FinHorizontal", 20}, {"FinVertical", 9.5}, {"Color", "Verde"}});
    // The size is the end minus the start: (20,5 − 0,5) × 10 = 200 wide and (5 − 0,5) × 10 = 45
    // high. The shading is the 1 in the last number of the box; the plain box below has 0 there.
    elemento(1, "Cabecera", "Cuadro Sombreado", 0.5, 0.5,
             {{"FinHorizontal", 20.5}, {"FinVertical", 5}, {"Color", "Gris"}});
    // The end is 1 cm left of the start and 1 cm above it, so both sides come out as −10.
    elemento(1, "Cabecera", "Cuadro", 2, 6, {{"FinHorizontal", 1}, {"FinVertical", 5}});
    // Written in lower case on purpose: the word is compared exactly, so this element stays
    // left-aligned with a 0 in the alignment number.
    elemento(1, "Cabecera", "Numero Pagina", 18, 1, {{"Alineacion", "derecha"}});

    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // Elements that name no font or size are expected in DejaVu Sans at 10, and those that name no
    // colour in black.
    const QStringList esperadas[] = {
        // The first element, in a "Times…" font, is drawn in Arial.
        {"SetPosition(20, 30)", "DeclareFont(Times New Roman)", "SelectFont(14; Times New Roman|BIU)",
         "SelectFont(14; Arial|BIU)", "SetFirstColour(128, 0, 0)", "SetSecondColour(128, 0, 0)",
         "SetThirdColour(128, 0, 0)", "DrawTextBox(1, 1, 0, 0, 0; FACTURA)"},
        // A later one keeps its font; right alignment is 2.
        {"SetPosition(120, 35)", "DeclareFont(Times New Roman)", "SelectFont(10; Times New Roman|I)",
         "SetFirstColour(0, 0, 255)", "SetSecondColour(0, 0, 255)", "SetThirdColour(0, 0, 255)",
         "DrawTextBox(1, 1, 0, 2, 0; Peluqueria Lola)"},
        // A line 1.5 mm above its place, with a position of its own.
        {"SetPosition(10, 95)", "DeclareFont(DejaVu Sans)", "SelectFont(10; DejaVu Sans|)",
         "SetFirstColour(0, 128, 0)", "SetSecondColour(0, 128, 0)", "SetThirdColour(0, 128, 0)",
         "SetPosition(10, 93.5)", "SetLinePoints(10, 200, 93.5, 93.5)", "DrawLinePath()", "DrawTextBox(1, 1, 0, 0, 0; )"},
        {"SetPosition(5, 5)", "DeclareFont(DejaVu Sans)", "SelectFont(10; DejaVu Sans|)",
         "SetFirstColour(128, 128, 128)", "SetSecondColour(128, 128, 128)", "SetThirdColour(128, 128, 128)",
         "SetPosition(5, 3.5)", "DrawTextBox(200, 45, 15, 0, 1; )", "DrawTextBox(1, 1, 0, 0, 0; )"},
        // A box whose end lies left of and above its start keeps its negative size.
        {"SetPosition(20, 60)", "DeclareFont(DejaVu Sans)", "SelectFont(10; DejaVu Sans|)", "SetFirstColour(0, 0, 0)",
         "SetSecondColour(0, 0, 0)", "SetThirdColour(0, 0, 0)", "SetPosition(20, 58.5)",
         "DrawTextBox(-10, -10, 15, 0, 0; )", "DrawTextBox(1, 1, 0, 0, 0; )"},
        // Only "Derecha" aligns right; the run starts at page 1.
        {"SetPosition(180, 10)", "DeclareFont(DejaVu Sans)", "SelectFont(10; DejaVu Sans|)", "SetFirstColour(0, 0, 0)",
         "SetSecondColour(0, 0, 0)", "SetThirdColour(0, 0, 0)", "DrawTextBox(1, 1, 0, 0, 0; 1)"},
    };
    // The k-th group is matched with the k-th element added above, so the order of the elemento
    // calls is part of what is tested.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(llamadasElemento(w, k), esperadas[k]) << "elemento " << k + 1;
    // llamadasElemento leaves these two operations out, so their places at the two ends of the run
    // are checked here.
    EXPECT_EQ(w.operaciones().first(), "NewPage");
    EXPECT_EQ(w.operaciones().last(), "SaveToFile");
}

struct CasoFuente {
    const char* nombre;
    bool ticket;
    // The fonts stored for the first and the second header element.
    QString primera, segunda;
    // The names handed to SelectFont, in order. Two names mean the stored font was selected and
    // then replaced: "Times New Roman" followed by "Arial".
    QStringList primeraSeleccion, segundaSeleccion;
};

class FuentesCabecera : public PdfPrueba, public ::testing::WithParamInterface<CasoFuente> {};

// The change to Arial needs a name that begins with exactly "Times" and goes on after it: "TimesX"
// changes, "Times" and "times new roman" do not. It touches the first element only. On a ticket
// "Courier New" becomes "Courier" for either element, again only in that letter case, and there
// the stored name is never selected.
TEST_P(FuentesCabecera, SoloLaPrimeraTimesSeHaceArialYCourierNewEnTicket)
{
    const CasoFuente& c = GetParam();
    factura(7, 7, 0);
    formato(1, FV, {{"Ticket", c.ticket}});
    elemento(1, "Cabecera", "Texto Fijo", 1, 1, {{"Texto", "a"}, {"Fuente", c.primera}});
    elemento(1, "Cabecera", "Texto Fijo", 1, 2, {{"Texto", "b"}, {"Fuente", c.segunda}});
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    auto selecciones = [&](int k) {
        // Keeps the name alone: from "SelectFont(10; Times New Roman|BIU)" the part after "; " and
        // before the bar.
        QStringList r;
        for (const QString& l : llamadasElemento(w, k))
            if (l.startsWith("SelectFont"))
                r << l.section("; ", 1).section('|', 0, 0);
        return r;
    };
    EXPECT_EQ(selecciones(0), c.primeraSeleccion);
    EXPECT_EQ(selecciones(1), c.segundaSeleccion);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FuentesCabecera,
    ::testing::Values(
        CasoFuente{"TimesNewRomanPrimera", false, "Times New Roman", "Times New Roman",
                   {"Times New Roman", "Arial"}, {"Times New Roman"}},
        CasoFuente{"TimesSolo", false, "Times", "Arial", {"Times"}, {"Arial"}},
        CasoFuente{"TimesXDeSeisLetras", false, "TimesX", "Arial", {"TimesX", "Arial"}, {"Arial"}},
        CasoFuente{"TimesEnMinusculas", false, "times new roman", "Arial", {"times new roman"}, {"Arial"}},
        CasoFuente{"CourierNewEnTicket", true, "Courier New", "courier new", {"Courier"}, {"courier new"}},
        CasoFuente{"CourierEnTicket", true, "Courier", "Courier New", {"Courier"}, {"Courier"}},
        CasoFuente{"CourierNewEnPagina", false, "Courier New", "Courier New", {"Courier New"}, {"Courier New"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(PdfPrueba, TicketEnRejillaDeQuinceTwipsYFormasEnCentimetros)
{
    // Two lines, so that both the first row of the detail and the step to the next one can be
    // checked.
    factura(7, 7, 2);
    formato(1, FV, {{"Ticket", true}});
    // Column 5 at size 10: 4 × 12 × 10 twips = 8.4656 mm; row 3: 2 × 18 × 10 twips = 6.3492 mm.
    elemento(1, "Cabecera", "Texto Fijo", 5, 3, {{"Texto", "SALON"}});
    // Shapes stay in centimetres even on a ticket: 4 cm is 40 mm, less the 1,5 mm shapes are
    // raised, hence 38,5; the end at 7 cm is 70 mm. Its Vertical of 4 is also the header's
    // largest, which the rows of the detail and the footer count from.
    elemento(1, "Cabecera", "Línea", 1, 4, {{"FinHorizontal", 7}, {"FinVertical", 4}});
    elemento(1, "Detalle", "Cantidad", 3, 1);
    // At size 8 the footer's rows are 18 × 8 = 144 twips high, not the 180 of the detail, and the
    // whole count of rows is multiplied by that smaller step.
    elemento(1, "Pie", "Texto Fijo", 2, 1, {{"Texto", "TOTAL"}, {"Tamaño", 8}});
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // 567 twips make a centimetre, or 10 mm.
    const double twips = 10.0 / 567; // mm per twip
    ASSERT_EQ(w.conTexto("SALON").size(), 1u);
    EXPECT_NEAR(w.conTexto("SALON")[0].x, 8.4656, 1e-4);
    EXPECT_NEAR(w.conTexto("SALON")[0].y, 6.3492, 1e-4);
    ASSERT_EQ(w.lineas.size(), 1u);
    EXPECT_DOUBLE_EQ(w.lineas[0].y1, 38.5);
    EXPECT_DOUBLE_EQ(w.lineas[0].x2, 70);
    // Detail row R at (Vertical + header rows + R + 2) rows of 18 × size twips:
    // the header's rows are 4 (its largest Vertical), rows 1 and 2.
    const auto cantidades = w.conTexto("1,00");
    ASSERT_EQ(cantidades.size(), 2u);
    // Column 3 is two steps of 12 × 10 twips from the edge: 240 twips, or 4,2328 mm. Columns count
    // from 1, so column 1 is the edge itself.
    EXPECT_NEAR(cantidades[0].x, 2 * 12 * 10 * twips, 1e-9);
    // Eight rows of 180 twips: 1440 twips, or 25,397 mm.
    EXPECT_NEAR(cantidades[0].y, (1 + 4 + 1 + 2) * 18 * 10 * twips, 1e-9);
    // Each line takes its row and the one its element at Vertical 1 reaches.
    EXPECT_NEAR(cantidades[1].y, (1 + 4 + 3 + 2) * 18 * 10 * twips, 1e-9);
    // The footer counts the header rows, the detail row after its own step
    // (5 + 1), 2 and its Vertical: 13 rows of 18 × 8 twips.
    ASSERT_EQ(w.conTexto("TOTAL").size(), 1u);
    // Column 2 is one step of 12 × 8 = 96 twips: 1,6931 mm. The height is 13 × 144 = 1872 twips,
    // or 33,016 mm.
    EXPECT_NEAR(w.conTexto("TOTAL")[0].x, 12 * 8 * twips, 1e-9);
    EXPECT_NEAR(w.conTexto("TOTAL")[0].y, (4 + 6 + 2 + 1) * 18 * 8 * twips, 1e-9);
}

// ---- detail rows and page breaks -----------------------------------------------------
TEST_F(PdfPrueba, TicketQueLlenaLaPaginaSigueEnOtraConSuCabecera)
{
    // A strip 12 cm long: the line whose centimetre top passes 12 − (3 + 1)
    // = 8 cm, row 14 (2 + 13 × 0,49383 = 8,42), ends the page; the next line
    // goes on a page of its own after the header, never over the first.
    factura(7, 7, 15);
    // The 3 in the limit is not this format's "Alto Pie", which is 1 here; it is the value the
    // ALTO_PIE option has when a test does not set it. The two are separate settings: the option
    // decides where a page ends, the format's field where the footer goes.
    formato(1, FV, {{"Ticket", true}, {"Ancho", 8}, {"Alto", 12}, {"Alto Cabecera", 2}, {"Alto Pie", 1}});
    elemento(1, "Cabecera", "Texto Fijo", 1, 1, {{"Texto", "SALON"}});
    elemento(1, "Detalle", "Descripcion", 1, 0);
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // Row 13 has its top at 2 + 12 × 0,49383 = 7,926 cm, still inside the 8 cm, so fourteen lines
    // stay on the first page and one is left for the second.
    ASSERT_EQ(w.paginas, 2);
    EXPECT_EQ(w.conTexto("Continua en la siguiente pagina ....").at(0).pagina, 1);
    // The whole content of the second page: the header drawn again, the one line left, and no
    // note, since nothing follows it.
    EXPECT_EQ(w.dePagina(2), QStringList({"SALON", "Linea 15"}));
    // The description's height is in centimetres here although the format is a ticket. The line
    // sits at row 2 under the 2 cm header: 24,938 mm.
    EXPECT_NEAR(w.conTexto("Linea 15")[0].y, (2 + Fila10) * 10, 1e-9);
}


TEST_F(PdfPrueba, A4RompeTrasLaFila34ConLaNotaEn130Y272)
{
    factura(7, 7, 40);
    formato(1, FV);
    elemento(1, "Cabecera", "Numero Pagina", 18, 1);
    elemento(1, "Detalle", "Descripcion", 2, 0);
    // A Vertical of 0,5 rounds to 0 rows, so each line still takes a single row, but it lowers
    // this text by half a centimetre. That is why it is this element, and not the description,
    // that passes the limit first.
    elemento(1, "Detalle", "Cantidad", 15, 0.5);
    EscritorPdfGrabado w;
    const brv::ResultadoDocumentoPdf r = grabar(1, {"7"}, w);
    // The result and the writer count the pages separately, and both have to agree.
    EXPECT_EQ(r.paginas, 2);
    EXPECT_EQ(w.paginas, 2);
    // Row R's top is 9 + 0,5 + (R − 1) × 0,49383 cm; the description has no Vertical.
    for (int k = 1; k <= 34; ++k) {
        EXPECT_EQ(w.en(1, 20, (9 + (k - 1) * Fila10) * 10), QStringLiteral("Linea %1").arg(k)) << k;
        EXPECT_EQ(w.en(1, 150, (9.5 + (k - 1) * Fila10) * 10), "1,00") << k;
    }
    // 9,5 + 33 × 0,49383 = 25,7963 > 29,7 − (3 + 1): the note, then the header again.
    const auto nota = w.conTexto("Continua en la siguiente pagina ....");
    // ASSERT rather than EXPECT, because the next lines index the vector and would read past its
    // end if the note were missing.
    ASSERT_EQ(nota.size(), 1u);
    EXPECT_EQ(nota[0].pagina, 1);
    EXPECT_DOUBLE_EQ(nota[0].x, 130);
    EXPECT_DOUBLE_EQ(nota[0].y, 272);
    // The page number is drawn with the header of each page, so it must already have grown when
    // the header is repeated.
    EXPECT_EQ(w.en(1, 180, 10), "1");
    EXPECT_EQ(w.en(2, 180, 10), "2");
    // The next line starts at row 2 of the new page.
    for (int k = 35; k <= 40; ++k)
        EXPECT_EQ(w.en(2, 20, (9 + (k - 34) * Fila10) * 10), QStringLiteral("Linea %1").arg(k)) << k;
    // The page counter is a global that keeps its last value when the run ends.
    EXPECT_EQ(brv::PaginaActual, 2);
}

TEST_F(PdfPrueba, UnaLineaQueBajaMasDeUnCentimetroRompeAntesDeDibujarse)
{
    // Each line takes two rows of size 20 (0,98765 cm each): the one at row
    // 17 ends at 9 + 16 × 0,98765 = 24,80 cm (not past 25,7), so no break
    // after it; the next, at row 19, would start at 26,78 cm, past 29,7 − 3.
    factura(7, 7, 10);
    formato(1, FV);
    // A Vertical of 1,4 rounds to 1, so each line takes its own row and one more: line k is at row
    // 2k − 1.
    elemento(1, "Detalle", "Cantidad", 2, 1.4);
    // Row height follows each element's own size, so at size 20 the description goes down twice as
    // fast as the quantity and is the one that meets the limit. Its right alignment leaves the
    // recorded x at 80.
    elemento(1, "Detalle", "Descripcion", 8, 0, {{"Tamaño", 20}, {"Alineacion", "Derecha"}});
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    const double fila20 = 20 * 28.0 / 567;
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(w.en(1, 80, (9 + (2 * k - 2) * fila20) * 10), QStringLiteral("Linea %1").arg(k)) << k;
    // A break made before a line puts that line at row 1 of the new page, 90 mm. A break made
    // after a line leaves the next one at row 2, as the A4 test shows; changing either start moves
    // every row of the following pages.
    EXPECT_EQ(w.en(2, 80, 90), "Linea 10");
    EXPECT_EQ(w.conTexto("Continua en la siguiente pagina ....").at(0).pagina, 1);
    EXPECT_EQ(w.paginas, 2);
}

struct CasoLimite {
    const char* nombre;
    // The quantity's place below the 20 cm header, in centimetres, so 5 puts it exactly at 25.
    double vertical;
    int paginas;
};

class LimitePagina : public PdfPrueba, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(LimitePagina, SoloUnaLineaMasAbajoDelLimiteRompe)
{
    // Alto 30, ALTO_PIE 4: the limit after a line is 30 − (4 + 1) = 25 cm.
    opcion("ALTO_PIE", "4");
    factura(7, 7, 1);
    formato(1, FV, {{"Alto", 30}, {"Alto Cabecera", 20}});
    elemento(1, "Detalle", "Cantidad", 2, GetParam().vertical);
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // The document has a single line, so the second page appears although no line is left to print
    // on it. 20 + 5 = 25 is not past the limit and stays on one page; 20 + 5,5 = 25,5 is, and
    // gives two.
    EXPECT_EQ(w.paginas, GetParam().paginas);
}

INSTANTIATE_TEST_SUITE_P(Casos, LimitePagina,
                         ::testing::Values(CasoLimite{"JustoEnElLimite", 5, 1}, CasoLimite{"PasaElLimite", 5.5, 2},
                                           CasoLimite{"Antes", 4.5, 1}),
                         [](const auto& i) { return std::string(i.param.nombre); });

struct CasoFilas {
    const char* nombre;
    double vertical;
    // One row plus the rounded Vertical: 1,5 and 2,5 both round to 2 and give 3 rows, 0,5 rounds
    // to 0 and gives 1, and 1,4 gives 2.
    int filasPorLinea;
};

class FilaMasAlta : public PdfPrueba, public ::testing::WithParamInterface<CasoFilas> {};

TEST_P(FilaMasAlta, CadaLineaOcupaUnaFilaMasLaMasAltaDeSusElementos)
{
    factura(7, 7, 3);
    formato(1, FV);
    elemento(1, "Detalle", "Descripcion", 2, 0);
    // Only this element has a Vertical; the description stays at 0, so its height shows the line's
    // row and nothing else.
    elemento(1, "Detalle", "Cantidad", 15, GetParam().vertical);
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // Three lines are used because the step shows from the second on: with three rows to a line
    // they are at rows 1, 4 and 7.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(w.en(1, 20, (9 + (k - 1) * GetParam().filasPorLinea * Fila10) * 10), QStringLiteral("Linea %1").arg(k))
            << k;
}

// The element's Vertical as a whole number, halves to the even one.
INSTANTIATE_TEST_SUITE_P(Casos, FilaMasAlta,
                         ::testing::Values(CasoFilas{"Cero", 0, 1}, CasoFilas{"MedioEsCero", 0.5, 1},
                                           CasoFilas{"Dos", 2, 3}, CasoFilas{"UnoYMedioEsDos", 1.5, 3},
                                           CasoFilas{"DosYMedioEsDos", 2.5, 3}, CasoFilas{"UnoComaCuatro", 1.4, 2}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(PdfPrueba, DescripcionLargaEnFilasConSuPropiaFuente)
{
    // At 20 characters a row: 15 letters, a blank at 16 and 14 more; then a
    // word of 60.
    opcion("ImprimirCaracteresArticulos", "20");
    // Thirty characters, so the text cannot fit in one row of 20 and is broken at its blank.
    const QString treinta = QString(15, 'a') + ' ' + QString(14, 'b');
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 7}, {"Moneda", 2}});
    empresa->insertar("Lineas Facturas de Venta",
                      {{"Numero", 7}, {"Linea", 1}, {"Descripcion", treinta}, {"Cantidad", 1}, {"Precio", 1}});
    // A word of 60 has no blank to break at, so it is cut into three rows of exactly 20.
    empresa->insertar("Lineas Facturas de Venta",
                      {{"Numero", 7}, {"Linea", 2}, {"Descripcion", QString(60, 'p')}, {"Cantidad", 2}, {"Precio", 1}});
    empresa->insertar("Lineas Facturas de Venta",
                      {{"Numero", 7}, {"Linea", 3}, {"Descripcion", "fin"}, {"Cantidad", 3}, {"Precio", 1}});
    formato(1, FV);
    // The quantity comes before the description and uses another font, in bold. If the
    // continuation rows did not take the description's settings, they could come out in the ones
    // left by another element.
    elemento(1, "Detalle", "Cantidad", 15, 0, {{"Fuente", "DejaVu Serif"}, {"Negrita", true}});
    elemento(1, "Detalle", "Descripcion", 2, 0.3, {{"Color", "Rojo"}, {"Cursiva", true}});
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // Rows 1 and 2 for the first line, 3 to 5 for the word, 6 for the last,
    // each at the line's row (the description's Vertical does not move it).
    const QStringList filas = {QString(15, 'a') + ' ', QString(14, 'b'), QString(20, 'p'), QString(20, 'p'),
                               QString(20, 'p'),       "fin"};
    std::vector<TextoPdf> descripciones;
    // Texts are told apart by their column: the description is at 2 cm, which is 20 mm, and the
    // quantity at 150.
    for (const TextoPdf& t : w.textos)
        if (t.x == 20)
            descripciones.push_back(t);
    // The count is checked before the loop, which indexes the vector by the expected rows.
    ASSERT_EQ(descripciones.size(), size_t(filas.size()));
    for (int k = 0; k < filas.size(); ++k) {
        const TextoPdf& d = descripciones[size_t(k)];
        EXPECT_EQ(d.texto, filas[k]);
        EXPECT_NEAR(d.y, (9 + k * Fila10) * 10, 1e-9) << k;
        // Every row in the description's own font and colour.
        EXPECT_EQ(d.fuente, "DejaVu Sans") << k;
        EXPECT_EQ(d.estilo, "I") << k;
        // "Rojo" is 000080 with red in the last two digits, so red is 128 and not 255.
        EXPECT_EQ(d.rojo, 128) << k;
    }
    // The quantity is drawn once per line, at the line's first row: rows 1, 3 and 6, after
    // descriptions of two and three rows.
    EXPECT_EQ(w.en(1, 150, 90), "1,00");
    EXPECT_EQ(w.en(1, 150, (9 + 2 * Fila10) * 10), "2,00");
    EXPECT_EQ(w.en(1, 150, (9 + 5 * Fila10) * 10), "3,00");
}

TEST_F(PdfPrueba, MemoDeCabeceraEnFilasYUnaPalabraDe200Termina)
{
    // 200 letters without a blank, then 6 more characters. A word longer than the row has to be
    // cut at the row's width, or the division into rows would make no progress: 70 + 70 + 60, and
    // the tail joins the last piece.
    empresa->insertar("Cabecera Facturas de Venta",
                      {{"Numero", 7}, {"Moneda", 2}, {"Observaciones", QString(200, 'p') + " y fin"}});
    formato(1, FV);
    elemento(1, "Cabecera", "Observaciones", 2, 20, {{"Tamaño", 8}});
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // 70 characters a row, rows 1,4 × 8 points apart: 3,9506 mm.
    EXPECT_EQ(w.todos(), QStringList({QString(70, 'p'), QString(70, 'p'), QString(60, 'p') + " y fin"}));
    // The rows start at the element's own Vertical: 200 mm, 203,95 mm and 207,90 mm.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(w.textos[size_t(k)].y, (20 + k * 8 * 28.0 / 567) * 10, 1e-9) << k;
}

TEST_F(PdfPrueba, AnchoDeDescripcionBajoUnoCuentaComoUno)
{
    // A width of 0 would leave no character for any row. Taken as 1, it gives "abc" one row per
    // letter, and the division still ends.
    opcion("ImprimirCaracteresArticulos", "0");
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 7}, {"Moneda", 2}});
    empresa->insertar("Lineas Facturas de Venta", {{"Numero", 7}, {"Linea", 1}, {"Descripcion", "abc"}});
    formato(1, FV);
    elemento(1, "Detalle", "Descripcion", 2, 0);
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    EXPECT_EQ(w.todos(), QStringList({"a", "b", "c"}));
    // The third letter is at row 3: 9 + 2 × 0,49383 = 9,98766 cm.
    EXPECT_NEAR(w.conTexto("c")[0].y, (9 + 2 * Fila10) * 10, 1e-9);
}

// ---- footer --------------------------------------------------------------------------

TEST_F(PdfPrueba, PieEnAltoMenosAltoPieConSusFormasYLaReglaDelCero)
{
    // No lines, so the footer's place cannot depend on where the detail ends.
    factura(7, 7, 0);
    formato(1, FV);
    elemento(1, "Pie", "Texto Fijo", 12, 1, {{"Texto", "TOTAL"}});
    elemento(1, "Pie", "Línea", 1, 0.5, {{"FinHorizontal", 20}, {"FinVertical", 0.5}});
    elemento(1, "Pie", "Cuadro", 1, 2, {{"FinHorizontal", 5}, {"FinVertical", 3}});
    elemento(1, "Pie", "Fidelización x Importe", 3, 2);
    elemento(1, "Pie", "Texto Fijo", 4, 2, {{"Texto", "0"}});
    // An amount field, unlike the fixed texts around it; this invoice has no expenses, so its
    // value is zero.
    elemento(1, "Pie", "Gastos", 5, 2);
    elemento(1, "Pie", "Texto Fijo", 6, 2, {{"Texto", "0 cajas"}});
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // 29,7 − 5 + 1 = 25,7 cm.
    EXPECT_EQ(w.en(1, 120, 257), "TOTAL");
    // The line has no position of its own: its set-up's, then its points 1,5 mm up.
    EXPECT_EQ(llamadasElemento(w, 1).mid(6),
              QStringList({"SetLinePoints(10, 200, 250.5, 250.5)", "DrawLinePath()", "DrawTextBox(1, 1, 0, 0, 0; )"}));
    // The set-up position comes first and unraised: 24,7 + 0,5 = 25,2 cm, or 252 mm. The stroke
    // itself is at 250,5.
    EXPECT_EQ(llamadasElemento(w, 1).first(), "SetPosition(10, 252)");
    // mid(6) skips the six set-up calls: position, font declared, font selected and the three
    // colours. The box is raised from 267 to 265,5 mm and measures (5 − 1) × 10 by (3 − 2) × 10.
    EXPECT_EQ(llamadasElemento(w, 2).mid(6),
              QStringList({"SetPosition(10, 265.5)", "DrawTextBox(40, 10, 15, 0, 0; )", "DrawTextBox(1, 1, 0, 0, 0; )"}));
    // The loyalty field, a fixed "0" and a zero amount print nothing; a text
    // that is no number stays.
    EXPECT_EQ(w.todos(), QStringList({"TOTAL", "0 cajas"}));
}

TEST_F(PdfPrueba, PieDeUnDocumentoSinLineasEnSuSitio)
{
    factura(7, 7, 0);
    formato(1, FV);
    // A detail element exists but there are no lines for it to print. The footer still needs its
    // header data and its usual place at 257 mm.
    elemento(1, "Detalle", "Descripcion", 2, 0);
    elemento(1, "Pie", "Razon Social Cliente", 2, 1);
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    EXPECT_EQ(w.en(1, 20, 257), "Peluqueria Lola");
}

class HuecosDelPie : public PdfPrueba {
protected:
    // 2 × 50 at 21 % with 5,2 %, 1 × 30 at 10 % with 1,4 %, 1 × 250 exempt.
    void facturaDosTiposYExenta()
    {
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 7}, {"Moneda", 2}});
        // The columns are quantity, price, VAT and surcharge. The three rates differ so that each
        // line opens a slot of its own.
        const QVariantList lineas[] = {{2, 50, 21, 5.2}, {1, 30, 10, 1.4}, {1, 250, 0, 0}};
        // Increased inside the insert, so the lines are numbered 1 to 3 and keep the order the
        // slots are expected in.
        int k = 0;
        for (const QVariantList& l : lineas)
            empresa->insertar("Lineas Facturas de Venta",
                              {{"Numero", 7}, {"Linea", ++k}, {"Articulo", "A"}, {"Cantidad", l[0]}, {"Precio", l[1]},
                               {"IVA", l[2]}, {"RE", l[3]}});
    }
};

TEST_F(HuecosDelPie, CincoHuecosDelMotorDeTotales)
{
    facturaDosTiposYExenta();
    formato(1, FV);
    const QStringList nombres = {"Base Imponible", "IVA", "Importe IVA", "RE", "Importe RE"};
    // A grid of five slots by five fields, one field every 3 cm and one slot every half
    // centimetre, so that each figure can be found again by its place.
    for (int n = 1; n <= 5; ++n)
        for (int j = 0; j < nombres.size(); ++j)
            elemento(1, "Pie", QStringLiteral("%1 %2").arg(nombres[j]).arg(n), 2 + 3 * j, 0.5 * n);
    // These go after the grid, so their texts are the last five on the page, in this order; the
    // check further down relies on that. The changing decimal only spreads them over different
    // heights.
    for (const char* total : {"Total", "Total IVA", "Total RE", "Total Base Imponible", "Total Euros"})
        elemento(1, "Pie", total, 18, 4 + 0.1 * (++linea % 10));
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    // The same arithmetic as the grid above, from 29,7 − 5 = 24,7 cm. Where nothing was drawn the
    // writer's answer is "<nada>".
    auto en = [&](int j, int n) { return w.en(1, (2 + 3 * j) * 10, (24.7 + 0.5 * n) * 10); };
    // Worked by hand: the slots in the order the rates appear, each surcharge
    // beside its VAT; the exempt slot prints its base and nothing else.
    const QStringList hueco[] = {{"100,00", "21", "21,00", "5,2", "5,20"},
                                 {"30,00", "10", "3,00", "1,4", "0,42"},
                                 {"250,00", "<nada>", "<nada>", "<nada>", "<nada>"},
                                 {"<nada>", "<nada>", "<nada>", "<nada>", "<nada>"},
                                 {"<nada>", "<nada>", "<nada>", "<nada>", "<nada>"}};
    for (int n = 1; n <= 5; ++n)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(en(j, n), hueco[n - 1][j]) << nombres[j].toStdString() << ' ' << n;
    // The same figures as the totals engine computes.
    const brv::TotalesDocumento t = brv::CalcularTotalesDocumento(7, FV);
    // The exempt line counts as a rate of its own, so there are three entries. The loop and the
    // lines after it index them, so the size is checked first.
    ASSERT_EQ(t.desglose.iva.size(), 3u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(en(0, n), brv::FormatearValor(QVariant(t.desglose.iva[size_t(n - 1)].base), 2));
    EXPECT_EQ(en(4, 1), brv::FormatearValor(QVariant(t.desglose.recargo[0].cuota), 2));
    EXPECT_EQ(en(4, 2), brv::FormatearValor(QVariant(t.desglose.recargo[1].cuota), 2));
    // 380 + 24 + 5,62 = 409,62, and 409,62 × 166,386 = 68.155 pesetas.
    const QStringList totales = w.dePagina(1).mid(w.dePagina(1).size() - 5);
    // 100 + 30 + 250 = 380 of base, 21 + 3 = 24 of VAT and 5,20 + 0,42 = 5,62 of surcharge. The
    // last figure, in pesetas, has no decimals, and its point separates the thousands.
    EXPECT_EQ(totales, QStringList({"409,62", "24,00", "5,62", "380,00", "68.155"}));
    EXPECT_EQ(totales[0], brv::FormatearValor(QVariant(t.imp_total), 2));
}

struct CasoVale {
    const char* nombre;
    const char* clase;
    // The setting is compared exactly: "Si" takes the sign away, "si" and an empty value leave it.
    const char* chkvale;
    const char* total;
};

class TotalVale : public PdfPrueba, public ::testing::WithParamInterface<CasoVale> {};

// Two conditions have to hold together: the kind is "Tickets de Venta" and the setting is "Si".
// Neither an invoice nor a corrective invoice loses its sign with the same setting.
TEST_P(TotalVale, SoloElTicketPierdeElSigno)
{
    const QString clase = QString::fromUtf8(GetParam().clase);
    tpv("chkvale", QString::fromUtf8(GetParam().chkvale));
    empresa->insertar("Cabecera " + clase, {{"Numero", 7}, {"Moneda", 2}});
    // −1 × 125,50 without VAT gives −125,50, so the sign is the only thing the cases differ in.
    empresa->insertar("Lineas " + clase,
                      {{"Numero", 7}, {"Linea", 1}, {"Cantidad", -1}, {"Precio", 125.5}, {"IVA", 0}});
    formato(1, clase);
    elemento(1, "Pie", "Total", 18, 1);
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    EXPECT_EQ(w.todos(), QStringList({QString::fromUtf8(GetParam().total)}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TotalVale,
    ::testing::Values(CasoVale{"TicketConVale", "Tickets de Venta", "Si", "125,50"},
                      CasoVale{"TicketValeEnMinusculas", "Tickets de Venta", "si", "-125,50"},
                      CasoVale{"TicketSinAjuste", "Tickets de Venta", "", "-125,50"},
                      CasoVale{"FacturaConVale", "Facturas de Venta", "Si", "-125,50"},
                      CasoVale{"RectificativaConVale", "Facturas Rectificativas de Venta", "Si", "-125,50"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- QR codes --------------------------------------------------------------------------

TEST_F(PdfPrueba, QrTicketBaiConSuIdentificadorYNadaSinQr)
{
    const QString url = "https://batuz.eus/QRTBAI/?id=TBAI-12345678Z-171224-ABCDEFGHIJ-123&s=T&nf=7&i=22.10&cr=042";
    // The table has no such columns until they are added here, and they must exist before the
    // insert that fills them.
    for (const char* c : {"QrContenido", "QrLabel"})
        empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera Facturas de Venta] ADD COLUMN [%1] text(250)").arg(c));
    empresa->insertar("Cabecera Facturas de Venta",
                      {{"Numero", 7}, {"Moneda", 2}, {"QrContenido", url}, {"QrLabel", "TBAI-12345678Z-171224-ABCDEFGHIJ-123"}});
    // Its two QR columns are left unfilled, which is the case where the TicketBAI element must
    // draw nothing.
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 8}, {"Moneda", 2}});
    formato(1, FV);
    elemento(1, "Pie", "Qr Tbai", 15, 1);
    elemento(1, "Pie", "Qr", 2, 1, {{"Texto", "https://salon.example/opinion"}});
    EscritorPdfGrabado w;
    grabar(1, {"7", "8"}, w);
    // 130 pixels at 96 per inch: 34,3958 mm, at (150, 257); the caption of
    // 36 characters in rows of 22 under it. The free QR has no caption on a
    // format without urlQr, and is never drawn below a pixel a module (21
    // pixels hold no code of 25 modules and its quiet zone).
    const double lado = 130 * 25.4 / 96;
    // Two images for invoice 7 and one for invoice 8, in drawing order. The size is asserted
    // because the vector is indexed up to 2.
    ASSERT_EQ(w.imagenes.size(), 3u);
    EXPECT_EQ(w.imagenes[0].pagina, 1);
    EXPECT_NEAR(w.imagenes[0].x, 150, 1e-9);
    EXPECT_NEAR(w.imagenes[0].y, 257, 1e-9);
    EXPECT_NEAR(w.imagenes[0].ancho, lado, 1e-9);
    // The image is decoded again and compared with the stored address, so a code that looks right
    // but holds another text fails. value_or turns an unreadable image into a mismatch.
    EXPECT_EQ(brv::LeerCodigoQr(w.imagenes[0].imagen).value_or(""), url.toUtf8());
    // The first 22 characters end at the hyphen after 171224; the other 14 go one row lower,
    // 4,9383 mm down. The caption starts right under the image, at 257 + 34,396 mm.
    EXPECT_EQ(w.en(1, 150, 257 + lado), "TBAI-12345678Z-171224-");
    EXPECT_EQ(w.en(1, 150, 257 + lado + Fila10 * 10), "ABCDEFGHIJ-123");
    EXPECT_EQ(brv::MatrizCodigoQr("https://salon.example/opinion").lado, 25);
    // 25 modules and a quiet zone of 4 on each side make 33, drawn at one pixel a module: 33 ×
    // 25,4 / 96 = 8,731 mm.
    EXPECT_NEAR(w.imagenes[1].ancho, 33 * 25.4 / 96, 1e-9);
    EXPECT_EQ(brv::LeerCodigoQr(w.imagenes[1].imagen).value_or(""), QByteArray("https://salon.example/opinion"));
    // Invoice 8 has no TicketBAI code: only the free one.
    EXPECT_EQ(w.imagenes[2].pagina, 2);
    // The free code prints no caption and the TicketBAI element leaves neither an image nor a
    // text.
    EXPECT_EQ(w.dePagina(2), QStringList());
}

// ---- the PDF's own detail rules -------------------------------------------------------

struct CasoDetalle {
    const char* nombre;
    const char* clase;    // the lines' kind
    // Decides which reference a purchase prints: 20 is the second supplier of A1 and gives "R2".
    // Sales cases pass 0.
    qint32 proveedor;     // the purchase header's supplier
    const char* campo;
    QVariantMap linea;
    const char* esperado;
};

class DetallePdf : public PdfPrueba, public ::testing::WithParamInterface<CasoDetalle> {
protected:
    void SetUp() override
    {
        PdfPrueba::SetUp();
        // A family with this name counts as none: its name prints empty, although its code 3 still
        // prints.
        empresa->insertar("Familias", {{"Codigo", 3}, {"Nombre", "[Ninguna]"}});
        empresa->insertar("Familias", {{"Codigo", 4}, {"Nombre", "Tintes"}});
        // Three suppliers for three outcomes: 10 and 20 have a reference, and 30 has none, so the
        // article's own code is printed for it. The 6 units a case turn a quantity of 24 into 4,00
        // cases.
        empresa->insertar("Articulos", {{"Referencia", "A1"}, {"Unidades Bulto", 6}, {"Familia", 3}, {"Proveedor 1", 10},
                                        {"Referencia Proveedor", "R1"}, {"Proveedor 2", 20},
                                        {"Referencia Proveedor 2", "R2"}, {"Proveedor 3", 30}});
        empresa->insertar("Articulos", {{"Referencia", "A2"}, {"Familia", 4}});
    }
};

TEST_P(DetallePdf, TextoDelCampo)
{
    const CasoDetalle& c = GetParam();
    const QString clase = QString::fromUtf8(c.clase);
    QVariantMap fila = {{"Numero", 1}, {"Linea", 1}};
    // The case's columns are added to the key ones. Columns a case leaves out stay unset, which is
    // how "CajasSinArticulo" gets a line without an article and an empty text.
    for (auto it = c.linea.cbegin(); it != c.linea.cend(); ++it)
        fila[it.key()] = it.value();
    empresa->insertar("Lineas " + clase, fila);
    dao::Recordset rs = empresa->bd().OpenRecordset("SELECT * FROM [Lineas " + clase + "]", dao::dbOpenSnapshot);
    brv::ElementoImpresion e;
    e.campo = QString::fromUtf8(c.campo);
    const bool compra = clase.endsWith("Compra");
    brv::LineaImpresa l{rs, 2, c.proveedor};
    // On a sale there is no supplier to look up, and the article's first reference is used: A1
    // gives "R1".
    l.sinProveedor = !compra;
    // First reading: the field is looked up in the recordset by the element's name, for the line
    // the recordset is on.
    EXPECT_EQ(brv::TextoCampoDetalle(e, l, brv::OpcionesCatalogo::Pdf().detalle), QString::fromUtf8(c.esperado));

    // The same text when the element is made ready for its recordset and the
    // line read by position, over the columns in the opposite order to the
    // table's, so that a position of the wrong column reads another value.
    QStringList alReves;
    for (const dao::Field& f : empresa->bd().TableDefinition("Lineas " + clase).Fields)
        alReves.prepend("[" + f.Name + "]");
    dao::Recordset otro = empresa->bd().OpenRecordset(
        "SELECT " + alReves.join(",") + " FROM [Lineas " + clase + "]", dao::dbOpenForwardOnly);
    // The prepared reader takes the whole list of elements and the recordset once, and is then
    // asked for a text by the element's index, here 0 for the only one.
    const std::vector<brv::ElementoImpresion> detalle{e};
    const brv::CamposDetalleLineas campos(detalle, otro, brv::OpcionesCatalogo::Pdf().detalle);
    // A line of its own, because each one refers to the recordset it is read from; the supplier
    // settings must be the same for the two texts to agree.
    brv::LineaImpresa lo{otro, 2, c.proveedor};
    lo.sinProveedor = !compra;
    EXPECT_EQ(campos.Texto(0, lo), QString::fromUtf8(c.esperado));
}

// Only the purchase cases use it. The test recognises them by the ending "Compra" of the kind.
const char* FC = "Facturas de Compra";

INSTANTIATE_TEST_SUITE_P(
    Casos, DetallePdf,
    ::testing::Values(
        // From the price as shown (10,00), not 10,004 × 1,21 = 12,10484.
        CasoDetalle{"PrecioConIva", FV, 0, "Precio con IVA", {{"Precio", 10.004}, {"IVA", 21}}, "12,10"},
        CasoDetalle{"PrecioConDto", FV, 0, "Precio con DTO", {{"Precio", 20}, {"Descuento", 15}}, "17,00"},
        CasoDetalle{"PrecioConIvaCero", FV, 0, "Precio con IVA", {{"Precio", 0}, {"IVA", 21}}, ""},
        // 3 × 19,99 = 59,97 less 10 %: 53,973.
        CasoDetalle{"ImporteBase", FV, 0, "Importe Base", {{"Cantidad", 3}, {"Precio", 19.99}, {"Descuento", 10}}, "53,97"},
        CasoDetalle{"ImporteTodoDescontado", FV, 0, "Importe", {{"Cantidad", 3}, {"Precio", 19.99}, {"Descuento", 100}}, ""},
        // The amount the totals count: the price stored as 10,004 is 10,00
        // in cents, 3 × 10,00 = 30,00 (not 30,012 → 30,01 beside a sum of 30,00).
        CasoDetalle{"ImporteDelPrecioGuardado", FV, 0, "Importe", {{"Cantidad", 3}, {"Precio", 10.004}}, "30,00"},
        CasoDetalle{"PrecioBaseEsPrecio", FV, 0, "Precio Base", {{"Precio", 19.99}, {"IVA", 21}}, "19,99"},
        // 100 and 26,2 % of it.
        CasoDetalle{"ImporteConIvaYRecargo", FV, 0, "Importe con IVA",
                    {{"Cantidad", 2}, {"Precio", 50}, {"IVA", 21}, {"RE", 5.2}}, "126,20"},
        CasoDetalle{"CantidadCero", FV, 0, "Cantidad", {{"Cantidad", 0}, {"Precio", 5}}, ""},
        CasoDetalle{"PrecioSinCantidad", FV, 0, "Precio", {{"Cantidad", 0}, {"Precio", 5}}, "5,00"},
        CasoDetalle{"CajasDeSeis", FV, 0, "Cantidad Cajas", {{"Articulo", "A1"}, {"Cantidad", 24}}, "4,00"},
        CasoDetalle{"CajasSinArticulo", FV, 0, "Cantidad Cajas", {{"Cantidad", 24}}, ""},
        CasoDetalle{"FamiliaNinguna", FV, 0, "Nombre Familia Articulo", {{"Articulo", "A1"}}, ""},
        CasoDetalle{"FamiliaConNombre", FV, 0, "Nombre Familia Articulo", {{"Articulo", "A2"}}, "Tintes"},
        CasoDetalle{"CodigoDeFamilia", FV, 0, "Familia Articulo", {{"Articulo", "A1"}}, "3"},
        CasoDetalle{"DescripcionEnMinusculasEsLaColumna", FV, 0, "descripcion", {{"Descripcion", "Corte"}}, "Corte"},
        CasoDetalle{"NombreEmpleadoEsLaColumna", FV, 0, "Nombre Empleado", {{"Descripcion", "Corte"}}, ""},
        CasoDetalle{"ReferenciaEnVentaEsLaPrimera", FV, 0, "Ref. Proveedor Actual", {{"Articulo", "A1"}}, "R1"},
        CasoDetalle{"ReferenciaDelSegundoProveedor", FC, 20, "Ref. Proveedor Actual", {{"Articulo", "A1"}}, "R2"},
        CasoDetalle{"ReferenciaVaciaDaElCodigo", FC, 30, "Ref. Proveedor Actual", {{"Articulo", "A1"}}, "A1"},
        CasoDetalle{"OtroProveedorDaElCodigo", FC, 99, "Ref. Proveedor Actual", {{"Articulo", "A1"}}, "A1"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(PdfPrueba, DescripcionDeTicketCortadaYSinSaltosDeLinea)
{
    // A ticket format with Longitud Descripcion 0 cuts at 16; a line break
    // joins its two parts.
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 7}, {"Moneda", 2}});
    empresa->insertar("Lineas Facturas de Venta",
                      {{"Numero", 7}, {"Linea", 1}, {"Descripcion", "Corte de pelo caballero"}});
    // The line break goes without leaving a blank: "Tinte" and "rubio" become "Tinterubio", 10
    // characters, under the cut at 16.
    empresa->insertar("Lineas Facturas de Venta", {{"Numero", 7}, {"Linea", 2}, {"Descripcion", "Tinte\r\nrubio"}});
    // Zero does not mean an empty text or no limit; it stands for 16, so "Corte de pelo caballero"
    // ends at "Corte de pelo ca".
    formato(1, FV, {{"Ticket", true}, {"Longitud Descripcion", 0}});
    elemento(1, "Detalle", "Descripcion", 1, 0);
    EscritorPdfGrabado w;
    grabar(1, {"7"}, w);
    EXPECT_EQ(w.todos(), QStringList({"Corte de pelo ca", "Tinterubio"}));
}

// ---- the logo --------------------------------------------------------------------------

TEST_F(PdfPrueba, LogoEnCadaPaginaASuTamanoNaturalAntesQueLosElementos)
{
    // The resolution goes into the file with the image, since the logo's printed size is worked
    // out from pixels and resolution. Dots per metre are whole: 96 / 0,0254 = 3779,5 is rounded to
    // 3780.
    auto guardar = [&](const QString& nombre, int ancho, int alto, int ppp) {
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        imagen.fill(Qt::blue);
        imagen.setDotsPerMeterX(int(std::lround(ppp / 0.0254)));
        imagen.setDotsPerMeterY(int(std::lround(ppp / 0.0254)));
        // Inside a lambda ASSERT leaves only the lambda, not the test, so a failed save is
        // reported but the run goes on.
        ASSERT_TRUE(imagen.save(brv::RutaEnDatos(nombre)));
    };
    // 96 pixels at 96 per inch are one inch, 25,4 mm; 48 are half of it, 12,7 mm.
    guardar("logo96.png", 96, 48, 96);
    // More pixels but a higher resolution: 300 at 300 per inch are again 25,4 mm, and 600 are
    // 50,8. A size taken from the pixels alone would be three times too large.
    guardar("logo300.png", 300, 600, 300);
    // The file exists and has the right ending but holds text, which sets it apart from a file
    // that is not there.
    QFile noImagen(brv::RutaEnDatos("texto.png"));
    ASSERT_TRUE(noImagen.open(QIODevice::WriteOnly));
    noImagen.write("no es una imagen");
    noImagen.close();
    // Forty lines need two pages and the next invoice one more, so the logo is checked after a
    // page break and at the start of a document.
    factura(7, 7, 40);
    factura(8, 8, 0);
    // A size of 0 by 0 marks the cases in which no logo is expected.
    const std::pair<QString, std::pair<double, double>> casos[] = {
        {"logo96.png", {25.4, 12.7}}, {"logo300.png", {25.4, 50.8}}, {"no-existe.png", {0, 0}}, {"texto.png", {0, 0}}};
    int codigo = 0;
    for (const auto& [fichero, tamano] : casos) {
        // A format of its own for each file, numbered from 1; the place 1,5 by 0,5 cm becomes 15
        // by 5 mm.
        formato(++codigo, FV, {{"Archivo Imagen", fichero}, {"Horizontal Imagen", 1.5}, {"Vertical Imagen", 0.5}});
        elemento(codigo, "Cabecera", "Texto Fijo", 1, 1, {{"Texto", "FACTURA"}});
        elemento(codigo, "Detalle", "Cantidad", 15, 0.5);
        EscritorPdfGrabado w;
        const brv::ResultadoDocumentoPdf r = grabar(codigo, {"7", "8"}, w);
        if (tamano.first == 0) {
            EXPECT_TRUE(w.imagenes.empty()) << fichero.toStdString();
            // A logo that is missing is passed over in silence, while one that exists but cannot
            // be read is named once among the things left out. In both cases the documents are
            // still printed.
            EXPECT_EQ(r.omitidos.size(), fichero == "texto.png" ? 1 : 0) << r.omitidos.join('\n').toStdString();
            continue;
        }
        EXPECT_TRUE(r.omitidos.isEmpty()) << r.omitidos.join('\n').toStdString();
        // Three pages, each with its logo first.
        ASSERT_EQ(w.imagenes.size(), 3u) << fichero.toStdString();
        for (const ImagenPdf& i : w.imagenes) {
            EXPECT_EQ(i.ruta, brv::RutaEnDatos(fichero));
            EXPECT_NEAR(i.x, 15, 1e-9);
            EXPECT_NEAR(i.y, 5, 1e-9);
            // A resolution is stored in whole dots per metre: 96 per inch is 3780.
            EXPECT_NEAR(i.ancho, tamano.first, 0.005) << fichero.toStdString();
            EXPECT_NEAR(i.alto, tamano.second, 0.005) << fichero.toStdString();
        }
        // Each start of a page must be followed at once by the image; a logo drawn later would
        // cover texts already on the page.
        const QStringList ops = w.operaciones();
        for (int k = 0; k < ops.size(); ++k)
            if (ops[k] == "NewPage")
                EXPECT_EQ(ops.value(k + 1), "DrawImage") << k;
    }
}

// ---- several documents, refusals, failures ------------------------------------------

class TresDocumentos : public PdfPrueba {
protected:
    void SetUp() override
    {
        PdfPrueba::SetUp();
        // Line k costs k and carries 10 % VAT, which is where the totals expected in pagina come
        // from.
        factura(7, 7, 40);
        factura(8, 8, 2);
        formato(1, FV);
        elemento(1, "Cabecera", "Texto Fijo", 2, 1, {{"Texto", "FACTURA"}});
        elemento(1, "Cabecera", "Razon Social Cliente", 2, 2);
        elemento(1, "Cabecera", "Numero Pagina", 18, 1);
        elemento(1, "Detalle", "Descripcion", 2, 0);
        elemento(1, "Detalle", "Cantidad", 15, 0.5);
        // The fixed texts need no data, so they are the ones that also appear for an invoice that
        // does not exist.
        elemento(1, "Pie", "Texto Fijo", 2, 1, {{"Texto", "Gracias"}});
        elemento(1, "Pie", "Total", 18, 1);
    }
    // What each page shows: lines 1 to 34 of invoice 7 and the note; lines 35
    // to 40 and its total (1 + 2 + … + 40 = 820, and 10 %); invoice 8; the
    // invoice that does not exist, with the fixed texts alone. The page
    // number runs on from one document to the next.
    static QStringList pagina(int n)
    {
        // The texts are added in drawing order: the header's elements, then each line's, then the
        // footer's.
        QStringList t = {"FACTURA"};
        if (n == 1 || n == 2)
            t << "Peluqueria Lola";
        if (n == 3)
            t << "Barberia Juan";
        // Page 3 also shows "2": the number grows with a page break, not with the start of another
        // document. Page 4 shows none, because its invoice does not exist.
        if (n <= 3)
            t << (n == 1 ? "1" : "2");
        // Each line adds its description and then its quantity, in the order the two elements were
        // added to the format.
        auto lineas = [&](int desde, int hasta) {
            for (int k = desde; k <= hasta; ++k)
                t << QStringLiteral("Linea %1").arg(k) << "1,00";
        };
        if (n == 1) {
            lineas(1, 34);
            t << "Continua en la siguiente pagina ....";
        }
        if (n == 2)
            lineas(35, 40);
        if (n == 3)
            lineas(1, 2);
        // The footer only on each document's last page.
        if (n != 1)
            t << "Gracias";
        if (n == 2)
            t << "902,00";
        // Lines of 1 and 2 make 3, and 10 % more is 3,30.
        if (n == 3)
            t << "3,30";
        return t;
    }
};

TEST_F(TresDocumentos, UnFicheroConTodasSusPaginas)
{
    EscritorPdfGrabado w;
    // The last argument is the number the file is named by, separate from the documents drawn in
    // it.
    const brv::ResultadoDocumentoPdf r = grabar(1, {"7", "8", "99"}, w, 7);
    EXPECT_EQ(r.documentos, 3);
    EXPECT_EQ(r.paginas, 4);
    // Invoice 99 counts in the three documents and has its page, and it is named here as well, so
    // the user learns that the page has no data.
    EXPECT_EQ(r.omitidos, QStringList({"El documento 99 no existe."}));
    ASSERT_EQ(w.paginas, 4);
    // Joined into one string, so that a failure shows the whole page and the order of its texts
    // counts.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(w.dePagina(p).join('|'), pagina(p).join('|')) << "página " << p;
    // Saved once, at the end, under the file number's name.
    EXPECT_EQ(w.guardados, QStringList({brv::RutaEnImpresiones("factura_Borrador_7.pdf")}));
    EXPECT_EQ(r.ruta, brv::RutaEnImpresiones("factura_Borrador_7.pdf"));
    EXPECT_EQ(w.operaciones().count("SaveToFile"), 1);
}

struct CasoRechazo {
    const char* nombre;
    int formato;
    // The keys of the marked documents as text, which may be empty or not numbers at all.
    QStringList marcadas;
    const char* altoPie;
    QString motivo;
};

class RechazoPdf : public PdfPrueba, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(RechazoPdf, NadaSeDibujaNiSeGuarda)
{
    const CasoRechazo& c = GetParam();
    factura(7, 7, 1);
    formato(1, FV);
    // A kind with a path in it must not become a file name, or the file could land outside the
    // printing folder. The case that uses format 2 expects a refusal.
    formato(2, "../x");
    elemento(1, "Cabecera", "Texto Fijo", 2, 1, {{"Texto", "FACTURA"}});
    opcion("ALTO_PIE", QString::fromUtf8(c.altoPie));
    EscritorPdfGrabado w;
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(c.formato, 7, c.marcadas, &w);
    EXPECT_FALSE(r.escrito());
    EXPECT_EQ(r.motivo, c.motivo);
    // No call at all, not even NewPage: these checks come before the writer is touched, so a
    // refusal leaves nothing half drawn.
    EXPECT_TRUE(w.llamadas.empty()) << w.operaciones().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoPdf,
    ::testing::Values(
        CasoRechazo{"NingunoMarcado", 1, {}, "", "No hay ningún documento marcado."},
        CasoRechazo{"NingunNumero", 1, {"abc", "7x", ""}, "", "Ninguno de los documentos marcados tiene un número válido."},
        CasoRechazo{"AltoPieNoNumerico", 1, {"7"}, "tres", brv::TextoAltoPieNoNumerico("tres")},
        CasoRechazo{"FormatoQueNoExiste", 9, {"7"}, "", brv::TextoFaltaFormato(QString(), 9)},
        CasoRechazo{"ClaseQueNoDaNombre", 2, {"7"}, "",
                    QString::fromUtf8("El tipo de documento del formato (../x) no da un nombre de fichero válido.")}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(PdfPrueba, ClavesQueNoSonNumerosSeNombranYLasDemasSeDibujan)
{
    factura(7, 7, 1);
    formato(1, FV);
    elemento(1, "Cabecera", "Razon Social Cliente", 2, 1);
    // A decimal comma is accepted in this option, while a word such as "tres" stops the whole run.
    opcion("ALTO_PIE", "2,5");
    EscritorPdfGrabado w;
    // Blanks around a number are ignored, so " 7 " is invoice 7. "7; DROP" is refused as a whole
    // and not read as the 7 it begins with, and the refused keys are named in the order they were
    // marked.
    const brv::ResultadoDocumentoPdf r = grabar(1, {"abc", " 7 ", "7; DROP"}, w);
    EXPECT_EQ(r.documentos, 1);
    EXPECT_EQ(r.omitidos, QStringList({QString::fromUtf8("«abc» no es un número de documento."),
                                       QString::fromUtf8("«7; DROP» no es un número de documento.")}));
    EXPECT_EQ(w.todos(), QStringList({"Peluqueria Lola"}));
}

TEST_F(PdfPrueba, UnaSegundaEjecucionMientrasTantoSeRechaza)
{
    factura(7, 7, 1);
    formato(1, FV);
    EscritorPdfGrabado w, otro;
    brv::ResultadoDocumentoPdf dentro;
    // The hook runs when the first run starts a page, so the second call arrives while the first
    // is still in progress. It has a writer of its own, which shows that it was refused before
    // drawing.
    w.alEmpezarPagina = [&] { dentro = brv::imprimirDocumentoPdf(1, 7, {"7"}, &otro); };
    grabar(1, {"7"}, w);
    EXPECT_EQ(dentro.motivo, "Ya se está generando un documento PDF. Espere a que termine.");
    EXPECT_TRUE(otro.llamadas.empty());
    // Once it ends, the next one runs.
    EscritorPdfGrabado despues;
    grabar(1, {"7"}, despues);
}

TEST_F(PdfPrueba, UnFicheroQueNoSePuedeGuardarSeDiceYNoQuedaNinguno)
{
    factura(7, 7, 1);
    formato(1, FV);
    EscritorPdfGrabado w;
    // The writer draws as usual and fails only when saving, so the error comes at the last step of
    // the run. Its own reason, "Disco lleno", must reach the user after the path.
    w.fallarAlGuardar = true;
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(1, 7, {"7"}, &w);
    EXPECT_FALSE(r.escrito());
    EXPECT_EQ(r.motivo, "No se pudo guardar el fichero PDF " + brv::RutaEnImpresiones("factura_Borrador_7.pdf") + ": Disco lleno");

    // On a real file: a folder stands where the file should go.
    ASSERT_TRUE(QDir().mkpath(brv::RutaEnImpresiones("factura_Borrador_7.pdf")));
    // Without a writer the routine writes a real file. A folder with the same name makes the
    // saving fail whatever the user's rights are.
    const brv::ResultadoDocumentoPdf real = brv::imprimirDocumentoPdf(1, 7, {"7"});
    EXPECT_FALSE(real.escrito());
    EXPECT_TRUE(real.motivo.startsWith("No se pudo guardar el fichero PDF ")) << real.motivo.toStdString();
    // The folder must still be there: a failed save may not remove what was in the place before.
    EXPECT_TRUE(QFileInfo(brv::RutaEnImpresiones("factura_Borrador_7.pdf")).isDir());
    // The wider pattern also finds a partly written file with something added after ".pdf"; the
    // folder itself is left out because only files are listed.
    EXPECT_TRUE(QDir(brv::RutaEnImpresiones(".")).entryList({"*.pdf*"}, QDir::Files).isEmpty());
}

TEST_F(PdfPrueba, UnTextoQueElPdfNoPuedeLlevarEnteroNoDejaFichero)
{
    // Texts stored before the windows refused them: nothing is saved and the
    // refusal names the field, its line and its document.
    const struct {
        // The text goes in as a parameter, because a zero character or a control character could
        // not be written reliably in the statement itself.
        const char* sql;
        QVariant valor;
        const char* motivo;
    } casos[] = {
        {"UPDATE [Lineas Facturas de Venta] SET [Descripcion]=? WHERE [Linea]=2",
         QStringLiteral("antes") + QChar(0) + QStringLiteral("después"),
         "El campo «Descripcion» de la línea 2 del documento 7 tiene un carácter que no se puede escribir en el PDF."},
        {"UPDATE [Lineas Facturas de Venta] SET [Articulo]=? WHERE [Linea]=1", QStringLiteral("A\x1b"),
         "El campo «Articulo» de la línea 1 del documento 7 tiene un carácter que no se puede escribir en el PDF."},
        {"UPDATE [Clientes] SET [Razon Social]=? WHERE [Codigo]=7", QStringLiteral("Ane") + QChar(0xFFFF),
         "El campo «Razon Social Cliente» del documento 7 tiene un carácter que no se puede escribir en el PDF."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        // The fixture is prepared once per test, not per case. Taking it down and setting it up
        // again gives each case a clean company; otherwise the bad text of the case before would
        // be met first and named in place of the expected one.
        TearDown();
        SetUp();
        factura(7, 7, 2);
        formato(1, FV);
        elemento(1, "Cabecera", "Razon Social Cliente", 1, 1);
        elemento(1, "Detalle", "Articulo", 1, 0);
        elemento(1, "Detalle", "Descripcion", 3, 0);
        // The bad text is stored directly, after the valid rows are in, so it is met while
        // printing and not while the data is entered.
        empresa->bd().Execute(QString::fromLatin1(c.sql), {c.valor});
        const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(1, 7, {"7"});
        EXPECT_FALSE(r.escrito());
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        EXPECT_FALSE(QFileInfo::exists(brv::RutaEnImpresiones("factura_Borrador_7.pdf")));
    }
}

// ---- real files ---------------------------------------------------------------------------

constexpr double PuntosPorMm = 72 / 25.4;

TEST_F(TresDocumentos, FicheroRealLeidoPorPdftotextPdfinfoYQpdf)
{
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(1, 7, {"7", "8", "99"});
    ASSERT_TRUE(r.escrito()) << r.motivo.toStdString();
    EXPECT_EQ(r.ruta, brv::RutaEnImpresiones("factura_Borrador_7.pdf"));

    const QString info = salida("pdfinfo", {r.ruta});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n"))) << info.toStdString();
    // The decimals are optional, since A4 is 595,28 × 841,89 points and may be shown whole or not.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))) << info.toStdString();
    int codigo = -1;
    // Both the exit code and the message are checked.
    const QString check = salida("qpdf", {"--check", r.ruta}, &codigo);
    EXPECT_EQ(codigo, 0) << check.toStdString();
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors found")) << check.toStdString();

    const std::vector<PaginaLeida> paginas = leerPdf(r.ruta);
    ASSERT_EQ(paginas.size(), 4u);
    for (int p = 1; p <= 4; ++p) {
        // Sorted on both sides, because pdftotext gives the texts in the order it reads the page,
        // not the order they were drawn. The places are checked apart, further down.
        QStringList leidos = paginas[size_t(p - 1)].textos(), esperados = pagina(p);
        leidos.sort();
        esperados.sort();
        EXPECT_EQ(leidos, esperados) << "página " << p;
    }
    // The note at (130, 272) mm, the first line at (20, 90) mm: the text's
    // top, as pdftotext measures it, within half a millimetre.
    const LineaLeida* nota = paginas[0].con("Continua en la siguiente pagina ....");
    // ASSERT, because the pointer is null when the text is not found and is used in the next line.
    ASSERT_NE(nota, nullptr);
    // 130 mm are 368,5 points; the 1,5 points allowed are about half a millimetre.
    EXPECT_NEAR(nota->x, 130 * PuntosPorMm, 1.5);
    EXPECT_NEAR(nota->y, 272 * PuntosPorMm, 1.5);
    const LineaLeida* primera = paginas[0].con("Linea 1");
    ASSERT_NE(primera, nullptr);
    EXPECT_NEAR(primera->x, 20 * PuntosPorMm, 1.5);
    EXPECT_NEAR(primera->y, 90 * PuntosPorMm, 1.5);
    // The total ends 1 mm right of 18 cm.
    const LineaLeida* total = paginas[1].con("902,00");
    ASSERT_NE(total, nullptr);
    EXPECT_LT(total->x, 181 * PuntosPorMm);
    EXPECT_NEAR(total->y, 257 * PuntosPorMm, 1.5);
}

TEST_F(TresDocumentos, UnaPaginaVistaComoImagen)
{
    // An invoice as a salon lays it out: a grey band with the title in white,
    // the customer, a rule over the lines, amounts aligned on the right, and
    // the total in a box.
    formato(2, FV);
    // Added before the title so that it is drawn under it; in the other order the grey band would
    // cover the white letters. It covers 10 to 200 mm across and, raised by 1,5, 8,5 to 23,5 mm
    // down.
    elemento(2, "Cabecera", "Cuadro Sombreado", 1, 1, {{"FinHorizontal", 20}, {"FinVertical", 2.5}, {"Color", "Gris"}});
    elemento(2, "Cabecera", "Texto Fijo", 1.5, 1.2,
             {{"Texto", "FACTURA"}, {"Tamaño", 16}, {"Negrita", true}, {"Color", "Blanco brillante"}});
    elemento(2, "Cabecera", "Razon Social Cliente", 1.5, 4, {{"Tamaño", 12}});
    // At 87 − 1,5 = 85,5 mm, just above the first line at 90. "Azul" is 800000, a blue of 128 and
    // no red, which the count of pixels looks for.
    elemento(2, "Cabecera", "Línea", 1, 8.7, {{"FinHorizontal", 20}, {"FinVertical", 8.7}, {"Color", "Azul"}});
    elemento(2, "Detalle", "Descripcion", 1.5, 0);
    elemento(2, "Detalle", "Cantidad", 14, 0, {{"Alineacion", "Derecha"}});
    elemento(2, "Detalle", "Importe", 19.5, 0, {{"Alineacion", "Derecha"}});
    elemento(2, "Pie", "Cuadro", 14, 0.5, {{"FinHorizontal", 20}, {"FinVertical", 1.8}});
    elemento(2, "Pie", "Texto Fijo", 14.5, 0.7, {{"Texto", "TOTAL"}, {"Negrita", true}});
    elemento(2, "Pie", "Total", 19.5, 0.7, {{"Alineacion", "Derecha"}, {"Negrita", true}});
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(2, 8, {"8"});
    ASSERT_TRUE(r.escrito()) << r.motivo.toStdString();
    const QString raiz = brv::RutaEnDatos("pagina");
    int codigo = -1;
    // With -singlefile the image is called exactly raiz plus ".png", without a page number added,
    // which is the name opened below.
    salida("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", r.ruta, raiz}, &codigo);
    ASSERT_EQ(codigo, 0);
    const QImage imagen(raiz + ".png");
    ASSERT_FALSE(imagen.isNull());
    // Set this variable to a path to keep a copy of the page and look at it; the checks do not
    // depend on it.
    if (!qEnvironmentVariableIsEmpty("BRV_GUARDAR_PAGINA"))
        imagen.save(qEnvironmentVariable("BRV_GUARDAR_PAGINA"));
    // 210 × 297 mm at 100 dots per inch.
    EXPECT_NEAR(imagen.width(), 827, 1);
    EXPECT_NEAR(imagen.height(), 1169, 1);
    // Takes millimetres and cuts to whole pixels: 100 and 20 mm become pixel 393, 78.
    const auto punto = [&](double xMm, double yMm) { return imagen.pixelColor(int(xMm * 100 / 25.4), int(yMm * 100 / 25.4)); };
    // The band is grey (its top 1,5 mm above its place), the paper white.
    EXPECT_EQ(punto(100, 20), QColor(128, 128, 128));
    EXPECT_EQ(punto(100, 5), QColor(Qt::white));
    // Pixels of each colour where it was drawn: white letters on the band,
    // the blue rule, dark text in the lines, nothing between lines and footer.
    auto cuenta = [&](double x1, double y1, double x2, double y2, const std::function<bool(QColor)>& es) {
        // Counts the pixels in a rectangle given in millimetres that meet the condition; the right
        // and bottom edges are not included, so two rectangles side by side share no pixel.
        int n = 0;
        for (int y = int(y1 * 100 / 25.4); y < int(y2 * 100 / 25.4); ++y)
            for (int x = int(x1 * 100 / 25.4); x < int(x2 * 100 / 25.4); ++x)
                n += es(imagen.pixelColor(x, y));
        return n;
    };
    // The limits are far below what the drawing gives, since smoothed edges blur the colours: the
    // rule alone is 190 mm long, about 748 pixels, and 500 are asked for.
    EXPECT_GT(cuenta(15, 12, 45, 18, [](QColor c) { return c.lightness() > 240; }), 50);
    EXPECT_GT(cuenta(10, 84, 200, 86.5, [](QColor c) { return c.blue() > 100 && c.red() < 60; }), 500);
    EXPECT_GT(cuenta(15, 90, 60, 94, [](QColor c) { return c.lightness() < 100; }), 20);
    // The two lines of invoice 8 end near 100 mm and the footer's box begins at 252 − 1,5 = 250,5
    // mm, so the space from 110 to 249 must be blank paper.
    EXPECT_EQ(cuenta(0, 110, 210, 249, [](QColor c) { return c.lightness() < 250; }), 0);
    // The amounts end at 19,5 cm plus 1 mm: nothing dark right of it.
    EXPECT_GT(cuenta(180, 90, 196, 94, [](QColor c) { return c.lightness() < 100; }), 10);
    // Begins half a millimetre after the 196 mm where the amounts end, to leave room for smoothed
    // edges.
    EXPECT_EQ(cuenta(196.5, 90, 210, 100, [](QColor c) { return c.lightness() < 250; }), 0);
}

struct CasoPagina {
    const char* nombre;
    double ancho, alto;
    // Placed as it stands inside a regular expression, so its brackets are escaped.
    const char* tamano; // as pdfinfo gives it, in whole points
};

class TamanoPagina : public PdfPrueba, public ::testing::WithParamInterface<CasoPagina> {};

TEST_P(TamanoPagina, ElDelFormatoYA4SiLeFaltaUnLado)
{
    factura(7, 7, 3);
    // A side of 0 counts as missing, and then both sides come from A4: 8 cm wide without a height
    // does not give a narrow page.
    formato(1, FV, {{"Ancho", GetParam().ancho}, {"Alto", GetParam().alto}, {"Alto Cabecera", 2}, {"Alto Pie", 1}});
    elemento(1, "Detalle", "Descripcion", 1, 0);
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(1, 7, {"7"});
    ASSERT_TRUE(r.escrito()) << r.motivo.toStdString();
    const QString info = salida("pdfinfo", {r.ruta});
    // The line break at the end of the pattern makes the ticket case fail if anything follows
    // "pts", such as the name of a standard size.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1\\n").arg(GetParam().tamano))))
        << info.toStdString();
    // Measured on the page it is drawn on: three lines fit on one page.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
}

// 80 × 200 mm: 226,77 × 566,93 points.
INSTANTIATE_TEST_SUITE_P(Casos, TamanoPagina,
                         ::testing::Values(CasoPagina{"A4", 21, 29.7, "595 x 842 pts \\(A4\\)"},
                                           CasoPagina{"Ticket", 8, 20, "227 x 567 pts"},
                                           CasoPagina{"SinAncho", 0, 20, "595 x 842 pts \\(A4\\)"},
                                           CasoPagina{"SinAlto", 8, 0, "595 x 842 pts \\(A4\\)"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(PdfPrueba, QrTicketBaiSeLeeEnLaPaginaImpresa)
{
    const QString url = "https://batuz.eus/QRTBAI/?id=TBAI-12345678Z-171224-ABCDEFGHIJ-123&s=T&nf=7&i=22.10&cr=042";
    for (const char* c : {"QrContenido", "QrLabel"})
        empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera Facturas de Venta] ADD COLUMN [%1] text(250)").arg(c));
    // This identifier has 21 characters, under the 22 of a row, so the caption is a single text,
    // as the last check expects.
    empresa->insertar("Cabecera Facturas de Venta",
                      {{"Numero", 7}, {"Moneda", 2}, {"QrContenido", url}, {"QrLabel", "TBAI-12345678Z-171224"}});
    formato(1, FV);
    // The size given here belongs to the caption's letters.
    elemento(1, "Pie", "Qr Tbai", 1, 0.5, {{"Tamaño", 7}});
    const brv::ResultadoDocumentoPdf r = brv::imprimirDocumentoPdf(1, 7, {"7"});
    ASSERT_TRUE(r.escrito()) << r.motivo.toStdString();
    const QString raiz = brv::RutaEnDatos("qr");
    int codigo = -1;
    salida("pdftoppm", {"-png", "-r", "150", "-singlefile", r.ruta, raiz}, &codigo);
    ASSERT_EQ(codigo, 0);
    // The code is looked for in the whole printed page at 150 dots per inch, not in the image
    // handed to the writer, so this also covers its scaling and its blank margin on paper.
    EXPECT_EQ(brv::LeerCodigoQr(QImage(raiz + ".png")).value_or(""), url.toUtf8());
    const std::vector<PaginaLeida> paginas = leerPdf(r.ruta);
    ASSERT_EQ(paginas.size(), 1u);
    // The caption is the page's only text: the code itself goes in as an image, and its address
    // does not appear as text.
    EXPECT_EQ(paginas[0].textos(), QStringList({"TBAI-12345678Z-171224"}));
}

} // namespace
