// The rules of the document window without a window: the texts of a kind,
// the number in two fields, the hints, the key map, the height fit, the
// currency picture, the widths kept in the settings, and the breakdown and
// totals area made from the engine's figures.

#include "ui/LogicaDocumento.h"

#include "core/AjustesFormato.h"
#include "platform/settings/Configuracion.h"

#include <QStringList>

#include <cmath>

#include <gtest/gtest.h>

using namespace brv;

namespace {

TEST(TextosDocumento, TheTenTextsOfAKindAndTheNotFoundMessage)
{
    const TextosClaseDocumento t = TextosDocumento(QStringLiteral("Pedidos de Clientes"));
    QStringList textos;
    for (int n = 0; n <= 11; ++n)
        textos << t.texto(n);
    EXPECT_EQ(textos, QStringList({"", "Cabecera Pedidos de Clientes", "Pedido de Clientes", "del ", "un ", "el ",
                                   "mostrado ", "primer ", "ultimo ", "nuevo ", "Numero", ""}));
    EXPECT_EQ(DocumentoNoEncontrado(TextosDocumento(QStringLiteral("Albaranes de Venta")), QStringLiteral("123")),
              QStringLiteral("No se encontró el Albaran de Venta con número 123"));
    // Every kind takes the masculine forms, a feminine noun included.
    EXPECT_EQ(TextosDocumento(QStringLiteral("Facturas ProForma")).texto(4), QStringLiteral("un "));
    // A rectifying kind's adjective goes to the singular with its noun.
    EXPECT_EQ(TextosDocumento(QStringLiteral("Facturas Rectificativas de Venta")).texto(2),
              QStringLiteral("Factura Rectificativa de Venta"));
}

TEST(NumeroDocumento, SeriesAndCounterAreTheSevenDigitsSplitTwoAndFive)
{
    struct Caso {
        qint32 numero;
        const char* texto;
        const char* serie;
        const char* contador;
    };
    const Caso casos[] = {
        {2600043, "2600043", "26", "00043"},
        {500043, "0500043", "05", "00043"}, // a series below 10 keeps its zero
        {1, "0000001", "00", "00001"},
        {9999999, "9999999", "99", "99999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(TextoNumeroDocumento(c.numero), QString::fromLatin1(c.texto));
        const PartesNumero p = SepararNumero(c.numero);
        EXPECT_EQ(p.serie, QString::fromLatin1(c.serie));
        EXPECT_EQ(p.contador, QString::fromLatin1(c.contador));
        EXPECT_EQ(UnirNumero(p.serie, p.contador), c.numero);
    }
    EXPECT_EQ(UnirNumero(QString(), QString()), 0);
    // Typed short: the counter of its own series, never a number of another.
    EXPECT_EQ(UnirNumero(QStringLiteral("26"), QStringLiteral("43")), 2600043);
    EXPECT_EQ(UnirNumero(QStringLiteral("5"), QStringLiteral("43")), 500043);
}

TEST(TextosBotonDocumento, HintsEndWithTheNounOrThePieceAfterIt)
{
    const PalabrasRegistro p = TextosDocumento(QStringLiteral("Pedidos de Clientes")).palabras;
    const std::pair<const char*, const char*> casos[] = {
        {"guardar", "Guarda los datos del Pedido de Clientes actual en disco."},
        {"cancelar", "Cancela el proceso de añadir o modificar un Pedido de Clientes"},
        {"añadir", "Permite añadir un Pedido de Clientes nuevo."},
        {"eliminar", "Elimina el Pedido de Clientes mostrado actualmente."},
        {"primero", "Muestra los datos del primer Pedido de Clientes del fichero."},
        {"anterior", "Muestra los datos del Pedido de Clientes anterior."},
        {"siguiente", "Muestra los datos del siguiente Pedido de Clientes"},
        {"ultimo", "Muestra los datos del ultimo Pedido de Clientes del fichero."},
        {"imprimir", "Imprime el Pedido de Clientes según el formato de impresión elegido."},
        {"actualizar", "Actualizar."},
        {"salir", "Cierra esta ventana y vuelve al menu principal."},
    };
    for (const auto& [clave, pista] : casos)
        EXPECT_EQ(TextosBotonDocumento(QString::fromUtf8(clave), p).pista, QString::fromUtf8(pista)) << clave;
    const TextosBoton imprimir = TextosBotonDocumento(QStringLiteral("imprimir"), p);
    EXPECT_EQ(imprimir.texto, QStringLiteral("Imprimir"));
    EXPECT_EQ(imprimir.consejo, QStringLiteral("Imprimir (Ctrl+I)"));
}

TEST(AccionDeTeclaDocumento, TheWindowsKeyMap)
{
    using A = AccionDocumento;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlMayus = Qt::ControlModifier | Qt::ShiftModifier;
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        A accion;
        bool consumida;
    };
    const Caso casos[] = {
        {Qt::Key_F1, Qt::ShiftModifier, A::Ayuda, false},
        {Qt::Key_G, ctrl, A::Guardar, true},
        {Qt::Key_G, ctrlMayus, A::Ninguna, false}, // Ctrl means exactly Ctrl
        {Qt::Key_C, ctrl, A::Cancelar, true},
        {Qt::Key_D, ctrl, A::Anadir, true},
        {Qt::Key_M, ctrl, A::Eliminar, true},
        {Qt::Key_Left, ctrl, A::Anterior, true},
        {Qt::Key_Left, ctrlMayus, A::Primero, true},
        {Qt::Key_Left, Qt::ShiftModifier, A::Ninguna, false},
        {Qt::Key_Right, ctrl, A::Siguiente, true},
        {Qt::Key_Right, ctrlMayus, A::Ultimo, true},
        {Qt::Key_N, ctrl, A::NuevaLinea, true},
        {Qt::Key_Plus, Qt::KeypadModifier, A::NuevaLinea, true},
        {Qt::Key_Plus, Qt::NoModifier, A::Ninguna, false}, // the "+" typed on the main keys
        {Qt::Key_F5, ctrl, A::NuevaLinea, true},
        {Qt::Key_E, ctrl, A::EliminarLinea, true},
        {Qt::Key_Z, ctrl, A::Actualizar, true},
        {Qt::Key_B, ctrl, A::Buscar, true},
        {Qt::Key_I, ctrl, A::Imprimir, true},
        {Qt::Key_S, ctrl, A::Salir, true},
        {Qt::Key_F4, Qt::NoModifier, A::BuscarCampo, false},
        {Qt::Key_F11, Qt::NoModifier, A::Ficha, false},
        {Qt::Key_F12, ctrl, A::Lista, false},
        {Qt::Key_X, ctrl, A::Ninguna, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        const A a = AccionDeTeclaDocumento(c.tecla, c.mod);
        EXPECT_EQ(a, c.accion);
        EXPECT_EQ(TeclaConsumida(a), c.consumida);
    }
}

TEST(AlturaVentana, TheWindowGrowsOnlyByMoreThan200Twips)
{
    const int ventana = 8000;
    EXPECT_EQ(GananciaAltura(ventana + 1700 + 200, ventana), 0);
    EXPECT_EQ(GananciaAltura(ventana + 1700 + 300, ventana), 300);
    EXPECT_EQ(GananciaAltura(ventana, ventana), 0);
}

TEST(ImagenMoneda, AnUnsetOrUnknownPictureNumberGivesPictureOne)
{
    const std::pair<const char*, int> casos[] = {{"", 1}, {"3", 3}, {"5", 5}, {"0", 1}, {"6", 1}, {"-2", 1}, {"euro", 1}};
    for (const auto& [ajuste, numero] : casos)
        EXPECT_EQ(NumeroImagenMoneda(QString::fromLatin1(ajuste), 5), numero) << ajuste;
}

TEST(AnchosColumnas, AnEmptySettingGivesTheDefaultAndAnyOtherItsWholeValue)
{
    const QString sufijo = QStringLiteral("PruebaDoc");
    const std::pair<const char*, int> guardados[] = {{"", 1300}, {"0", 0}, {"abc", 0}, {"1500", 1500}, {"-20", 0}};
    std::vector<int> defecto;
    for (size_t n = 0; n < std::size(guardados); ++n) {
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1%2").arg(n).arg(sufijo),
                             QString::fromLatin1(guardados[n].first));
        defecto.push_back(1300);
    }
    std::vector<int> esperado;
    for (const auto& g : guardados)
        esperado.push_back(g.second);
    EXPECT_EQ(AnchosColumnas(sufijo, defecto), esperado);
    GuardarAnchosColumnas(sufijo, {1290, 0, 2});
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol0PruebaDoc")), QStringLiteral("1290"));
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol2PruebaDoc")), QStringLiteral("2"));
    for (size_t n = 0; n < std::size(guardados); ++n)
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1%2").arg(n).arg(sufijo), QString());
}

// The breakdown and the totals area of a document, from the engine.
class AreaTotales : public ::testing::Test {
protected:
    void SetUp() override
    {
        aj.MonedaPrincipal = 2;
        aj.NumDecimalesEuros = 2;
        aj.NumDecimalesPesetas = 0;
        aj.NumDecimalesTotalDocumento = 2;
        aj.CambioMonedaSecundaria = 166.386;
    }
    TotalesDocumento totales(const std::vector<LineaTotales>& lineas, int moneda = 2)
    {
        DocumentoTotales d;
        d.cabecera.Moneda = moneda;
        d.lineas = lineas;
        return CalcularTotales(d, QStringLiteral("Presupuestos de Venta"), aj);
    }
    static LineaTotales linea(double precio, double iva, double re) { return {QVariant(), 1, precio, 0, iva, re}; }
    AjustesImportes aj;
};

TEST_F(AreaTotales, EachSurchargeSitsBesideTheVatRateWhoseLinesItCovers)
{
    struct Caso {
        const char* nombre;
        std::vector<LineaTotales> lineas;
        std::vector<QStringList> filas; // base, %VAT, VAT, %RE, RE
        QString sumaBases;
    };
    const Caso casos[] = {
        // Two VAT rows that show the same base: the surcharge of the 10 % lines
        // goes beside the 10 % row, not the first row of that base.
        {"equal bases", {linea(100, 21, 0), linea(100, 10, 1.4)},
         {{"100,00", "21", "21,00", "", ""}, {"100,00", "10", "10,00", "1,4", "1,40"}}, "200,00"},
        // One surcharge rate on lines of two VAT rates: a row of its own,
        // whose base is not counted again.
        {"shared surcharge", {linea(100, 21, 5.2), linea(50, 10, 5.2)},
         {{"100,00", "21", "21,00", "", ""}, {"50,00", "10", "5,00", "", ""}, {"150,00", "", "", "5,2", "7,80"}},
         "150,00"},
        // A surcharge on some of the lines of a VAT rate: beside that row it
        // would seem to be charged on the whole base; it shows its own.
        {"surcharge on part of a rate", {linea(50, 10, 1.4), linea(30, 10, 0)},
         {{"80,00", "10", "8,00", "", ""}, {"50,00", "", "", "1,4", "0,70"}}, "80,00"},
        // A 0 % line with surcharge: its base once, in the 0 % row.
        {"surcharge on a zero rate", {linea(50, 0, 5.2)}, {{"50,00", "0", "0,00", "5,2", "2,60"}}, "50,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TextosTotales t = TextosTotalesDocumento(totales(c.lineas), aj, 2);
        std::vector<QStringList> filas;
        for (const auto& f : t.filasBases)
            filas.push_back(QStringList(f.begin(), f.end()));
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(t.etiImportes[5], c.sumaBases);
    }
}

TEST_F(AreaTotales, AnEleventhVatRateKeepsItsRowAndItsBase)
{
    std::vector<LineaTotales> lineas;
    for (int tipo = 1; tipo <= 11; ++tipo)
        lineas.push_back(linea(10, tipo, 0));
    const TextosTotales t = TextosTotalesDocumento(totales(lineas), aj, 2);
    ASSERT_EQ(t.filasBases.size(), 11u);
    EXPECT_EQ(t.filasBases[10][1], QStringLiteral("11"));
    EXPECT_EQ(t.etiImportes[5], QStringLiteral("110,00"));
    // 1 % + 2 % + ... + 11 % of 10.00 each: 66 % of 10.00.
    EXPECT_EQ(t.etiImportes[6], QStringLiteral("6,60"));
    EXPECT_EQ(t.etiImportes[8], QStringLiteral("116,60"));
}

TEST_F(AreaTotales, TheOtherCurrencysTotalAndNoneWithoutARate)
{
    struct Caso {
        const char* nombre;
        int moneda;
        double precio;
        double cambio;
        const char* total;
        const char* otra;
    };
    const Caso casos[] = {
        // 121.00 euros are 20,132.706 pesetas, shown without decimals.
        {"euros", 2, 100, 166.386, "121,00", "20.133"},
        // 1,210 pesetas are 7.2722 euros.
        {"pesetas", 1, 1000, 166.386, "1.210,00", "7,27"},
        {"no rate", 2, 100, 0, "121,00", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        aj.CambioMonedaSecundaria = c.cambio;
        const TextosTotales t = TextosTotalesDocumento(totales({linea(c.precio, 21, 0)}, c.moneda), aj, c.moneda);
        EXPECT_EQ(t.etiImportes[8], QString::fromLatin1(c.total));
        EXPECT_EQ(t.etiEuro8, QString::fromUtf8(c.otra));
    }
}


TEST_F(AreaTotales, ASweepOfTwoRateAndSurchargeInvoicesWhoseRowsAllAddUp)
{
    // Invoices of two or three lines at two of the three VAT rates, with or
    // without the surcharge that goes with each, line and prompt-payment
    // discounts, charges and carriage, checked as a person checks the
    // printed page: in cents read from the texts shown.
    const auto centimos = [](const QString& texto) {
        QString t = texto;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return std::llround(t.toDouble() * 100);
    };
    // The amount of a rate (in hundredths of a percent) over a base in cents, in cents.
    const auto cuota = [](long long base, long long tipo) {
        const long long p = base * tipo;
        return (p >= 0 ? p + 5000 : p - 5000) / 10000;
    };
    struct Par {
        double iva, re;
    };
    const Par pares[] = {{21, 5.2}, {10, 1.4}, {4, 0.5}};
    const double descuentos[] = {0, 0, 5, 12.5, 3};
    const double prontoPago[] = {0, 2, 3, 5, 7.5};
    quint32 semilla = 20240601;
    const auto azar = [&semilla](quint32 n) {
        semilla = semilla * 1664525u + 1013904223u;
        return (semilla >> 8) % n;
    };
    int comprobadas = 0;
    for (int n = 0; n < 600; ++n) {
        const bool recargo = n % 2 == 1;
        DocumentoTotales d;
        d.cabecera.Moneda = 2;
        d.cabecera.DescuentoPP = prontoPago[azar(5)];
        d.cabecera.Gastos = azar(3) == 0 ? double(azar(1000)) / 100 : 0;
        d.cabecera.Portes = azar(3) == 0 ? double(azar(1000)) / 100 : 0;
        const size_t primero = azar(3), segundo = (primero + 1 + azar(2)) % 3;
        const size_t numLineas = 2 + azar(2);
        for (size_t i = 0; i < numLineas; ++i) {
            const Par& par = pares[i % 2 == 0 ? primero : segundo];
            LineaTotales l;
            l.Cantidad = azar(4) == 0 ? 0.5 * double(1 + azar(6)) : double(1 + azar(5));
            l.Precio = double(1 + azar(9999)) / 100;
            l.Descuento = descuentos[azar(5)];
            l.IVA = par.iva;
            l.RE = recargo ? par.re : 0;
            d.lineas.push_back(l);
        }
        const TextosTotales t =
            TextosTotalesDocumento(CalcularTotales(d, QStringLiteral("Facturas de Venta"), aj), aj, 2);
        SCOPED_TRACE(n);
        long long bases = 0, iva = 0, re = 0;
        for (const auto& f : t.filasBases) {
            const long long base = centimos(f[0]);
            bases += base;
            ASSERT_FALSE(f[1].isEmpty()) << "every surcharge sits beside its VAT row";
            EXPECT_EQ(centimos(f[2]), cuota(base, centimos(f[1])));
            iva += centimos(f[2]);
            if (recargo) {
                EXPECT_EQ(centimos(f[4]), cuota(base, centimos(f[3])));
                re += centimos(f[4]);
            } else {
                EXPECT_TRUE(f[3].isEmpty());
            }
        }
        const long long neto = centimos(t.etiImportes[4]);
        EXPECT_EQ(bases, neto);
        EXPECT_EQ(centimos(t.etiImportes[5]), bases);
        EXPECT_EQ(centimos(t.etiImportes[6]), iva);
        EXPECT_EQ(centimos(t.etiImportes[7]), re);
        EXPECT_EQ(centimos(t.etiImportes[8]),
                  neto + iva + re + std::llround(d.cabecera.Gastos * 100) + std::llround(d.cabecera.Portes * 100));
        ++comprobadas;
    }
    EXPECT_EQ(comprobadas, 600);
}

} // namespace
