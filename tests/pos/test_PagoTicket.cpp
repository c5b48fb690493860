// The payment rules of the point of sale without a window: the rows and
// their amounts under clicks and keys, the change, the three-method limit,
// the customer of the sale, the splits, and the figures of both cash machines.

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "pos/CobroMaquinaTicket.h"
#include "pos/PagoTicket.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Fixes the number format and the generic customers before each test, because the expected texts
// below are compared letter by letter: "12,5" only comes out with a comma as decimal separator,
// and "20,00" only with two decimals.
class PagoTicketPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole format is copied before the separators are written into that same object;
        // copied later, TearDown would put back the test's own values.
        anterior_ = AjustesFormato();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesTotalDocumento = 2;
        AjustesFormato().separadorDecimal = QLatin1Char(',');
        AjustesFormato().separadorMiles = QLatin1Char('.');
        // Saved before the next two lines overwrite them, in the order that TearDown reads back:
        // first tickets, second card.
        clientes_ = {CodigoClienteTickets, CodigoClienteTarjeta};
        // Two different codes, so that ClienteDeLaVenta can tell from the number alone which
        // generic customer the payment chose.
        CodigoClienteTickets = 9000;
        CodigoClienteTarjeta = 9001;
    }
    // GoogleTest runs this after a failed assertion too, so a broken test does not pass its
    // separators or customer codes on to the next one.
    void TearDown() override
    {
        AjustesFormato() = anterior_;
        CodigoClienteTickets = clientes_.first;
        CodigoClienteTarjeta = clientes_.second;
    }

private:
    // The reference is stripped so that this member is a copy; a reference would follow the
    // changes made in SetUp and restore nothing.
    std::remove_reference_t<decltype(AjustesFormato())> anterior_;
    std::pair<qint32, qint32> clientes_;
};

// Runs a script on the payment: "@Name" clicks that row, a run of digits
// types them, "." the decimal key, "C" clears, "<" deletes, "-" the minus key.
void ejecutar(PagoTicket& p, const QString& guion)
{
    // Spaces only separate the steps, and doubled or trailing ones are dropped.
    // UnImporteFueraDeLosLimitesNoSeAcepta counts on this when it cuts the last key off a script.
    for (const QString& paso : guion.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (paso.startsWith(QLatin1Char('@'))) {
            const QString nombre = paso.mid(1);
            // Rows are found by name, so a script does not depend on their order. A name that
            // matches no row clicks nothing and reports nothing, so a misspelt script shows up
            // only in the amounts.
            for (int i = 0; i < int(p.Filas().size()); ++i)
                if (p.Filas()[size_t(i)].nombre == nombre)
                    p.ClicFila(i);
            continue;
        }
        // Each character is one key press, so "20" is a 2 and then a 0. The answer of the key is
        // dropped here; a test that needs to know whether a key was accepted has to press it
        // itself.
        for (const QChar c : paso) {
            if (c.isDigit())
                p.PulsarDigito(c.digitValue());
            else if (c == QLatin1Char('.'))
                p.PulsarDecimal(QLatin1Char(','));
            else if (c == QLatin1Char('C'))
                p.Limpiar();
            else if (c == QLatin1Char('<'))
                p.Borrar();
            else if (c == QLatin1Char('-'))
                p.Menos();
        }
    }
}

// Gives all rows in one text, such as "Efectivo=10|Tarjeta=10,00". A row without an amount ends at
// the equals sign, which keeps it apart from a row that was set to "0".
QString filas(const PagoTicket& p)
{
    QStringList r;
    for (const FilaPago& f : p.Filas())
        r << f.nombre + QLatin1Char('=') + f.importe;
    return r.join(QLatin1Char('|'));
}

// Splits without a name are left out, so the text holds only those in use. A row at "0" does not
// appear here although filas still shows it.
QString repartos(const PagoTicket& p)
{
    QStringList r;
    for (const RepartoPago& s : p.Repartos())
        if (!s.nombre.isEmpty())
            r << s.nombre + QLatin1Char(':') + s.importe;
    return r.join(QLatin1Char('|'));
}

// Runs each script on a fresh payment and compares rows, change, splits and selected row together,
// because one click can alter all four. With a total of 20, typing 10 and clicking Tarjeta gives
// that row the missing 10,00, the change becomes 0,00 and there are two splits.
TEST_F(PagoTicketPrueba, ImportesCambioYRepartos)
{
    struct Caso {
        const char* nombre;
        const char* total;
        bool asignarEntrega;
        bool cuenta;
        // Names of further payment methods; their rows come after Efectivo and Tarjeta, which are
        // there without being asked for.
        QStringList otras;
        const char* guion;
        const char* filas;
        const char* cambio;
        const char* repartos;
        const char* seleccionada;
    };
    // The change reads "0" when the payment is short or on account, and "0,00" when it covers the
    // total exactly. In the case with four methods, 10, 20 and 30 leave 40 of 100 missing;
    // clicking Cheque gives it those 40,00 and empties Efectivo, so the rows add up to 90 and the
    // payment is short again. The "C" after a click clears the amount which that click filled in,
    // so that the digits start from zero.
    const Caso casos[] = {
        {"entrega_asignada_al_abrir", "20,00", true, false, {}, "", "Efectivo=20,00|Tarjeta=", "0,00",
         "Efectivo:20,00", "Efectivo"},
        {"primera_tecla_reemplaza_lo_asignado", "20,00", true, false, {}, "5", "Efectivo=5|Tarjeta=", "0",
         "Efectivo:5", "Efectivo"},
        {"el_total_pasa_de_efectivo_a_tarjeta", "20,00", false, false, {}, "20 @Tarjeta", "Efectivo=0|Tarjeta=20,00",
         "0,00", "Tarjeta:20,00", "Tarjeta"},
        {"lo_que_falta_va_a_la_fila_pulsada", "20", false, false, {}, "10 @Tarjeta", "Efectivo=10|Tarjeta=10,00",
         "0,00", "Efectivo:10|Tarjeta:10,00", "Tarjeta"},
        {"cambio_de_un_billete_de_50", "20", false, false, {}, "50", "Efectivo=50|Tarjeta=", "30,00", "Efectivo:50",
         "Efectivo"},
        {"la_tarjeta_tambien_da_cambio", "20", false, false, {}, "@Tarjeta C 25", "Efectivo=0|Tarjeta=25", "5,00",
         "Tarjeta:25", "Tarjeta"},
        {"tres_formas_con_decimales", "50,00", false, false, {QStringLiteral("Bizum")},
         "12.5 @Tarjeta C 30 @Bizum", "Efectivo=12,5|Tarjeta=30|Bizum=7,50", "0,00",
         "Efectivo:12,5|Tarjeta:30|Bizum:7,50", "Bizum"},
        {"una_cuarta_forma_vacia_la_primera_con_importe", "100,00", false, false,
         {QStringLiteral("Bizum"), QStringLiteral("Cheque")}, "10 @Tarjeta C 20 @Bizum C 30 @Cheque",
         "Efectivo=0|Tarjeta=20|Bizum=30|Cheque=40,00", "0", "Tarjeta:20|Bizum:30|Cheque:40,00", "Cheque"},
        {"pago_corto", "20,00", false, false, {}, "5", "Efectivo=5|Tarjeta=", "0", "Efectivo:5", "Efectivo"},
        {"a_cuenta_nunca_da_cambio", "20,00", false, true, {}, "50", "Efectivo=50|Tarjeta=", "0", "Efectivo:50",
         "Efectivo"},
        {"las_filas_que_cubren_el_total_no_cambian", "20", false, false, {}, "12 @Tarjeta C 8 @Efectivo",
         "Efectivo=12|Tarjeta=8", "0,00", "Efectivo:12|Tarjeta:8", "Efectivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PagoTicket p(QString::fromUtf8(c.total), c.otras);
        // Both flags are set before AsignarTotalAlCargar and before the first key, so the whole
        // script runs under them.
        p.EntregaCuenta = c.cuenta;
        p.AsignarImporteEntrega = c.asignarEntrega;
        if (c.asignarEntrega)
            p.AsignarTotalAlCargar();
        ejecutar(p, QString::fromUtf8(c.guion));
        EXPECT_EQ(filas(p), QString::fromUtf8(c.filas));
        EXPECT_EQ(p.CambioTexto(), QString::fromUtf8(c.cambio));
        EXPECT_EQ(repartos(p), QString::fromUtf8(c.repartos));
        // Seleccionada gives a position in Filas, so the name is looked up to keep the case
        // readable.
        EXPECT_EQ(p.Filas()[size_t(p.Seleccionada())].nombre, QString::fromUtf8(c.seleccionada));
    }
}

// No script here clicks a row: the first row is already selected in a new payment and takes the
// keys.
TEST_F(PagoTicketPrueba, TeclasSobreLaFilaSeleccionada)
{
    struct Caso {
        const char* guion;
        const char* importe;
    };
    // Deleting the only digit leaves "0", not an empty row, and a digit typed on "0" replaces it.
    // The minus key goes in front of "12", and pressing it again does not take it away. On a
    // single digit it replaces the digit, so "5 -" leaves just "-".
    const Caso casos[] = {
        {"5 <", "0"},     {"12 <", "1"},   {"12 -", "-12"}, {"5 -", "-"},   {"12 - -", "-12"},
        {"12 .", "12,"},  {"12 . .", "12,"}, {"0 7", "7"},   {"123 C", "0"}, {"- 5", "-5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guion);
        PagoTicket p(QStringLiteral("20,00"), {});
        ejecutar(p, QString::fromUtf8(c.guion));
        EXPECT_EQ(p.Filas()[0].importe, QString::fromUtf8(c.importe));
    }
    // "-" alone counts as nothing given.
    PagoTicket p(QStringLiteral("20,00"), {});
    // The row then holds only the sign. It has to be read as 0, which is below the total of 20,00,
    // so the payment is short.
    ejecutar(p, QStringLiteral("5 -"));
    EXPECT_EQ(p.Entrega(), 0);
    EXPECT_TRUE(p.Corto());
}

// A key that would take a row past the bound of an amount is refused and
// the row keeps its amount; rows within bounds whose sum passes it cannot
// be accepted; CashGuard's amount past the bound is not shown.
TEST_F(PagoTicketPrueba, UnImporteFueraDeLosLimitesNoSeAcepta)
{
    struct Caso {
        const char* guion;
        const char* importe;
        bool ultimaAceptada;
    };
    // The bound itself, 1000000000, is still accepted, and so is a separator after it, but a
    // further 1 would make 1000000000,1 and is refused. The bound holds for negative amounts as
    // well.
    const Caso casos[] = {
        {"999999999", "999999999", true},
        {"9999999999", "999999999", false},
        {"1000000000", "1000000000", true},
        {"1000000000 .", "1000000000,", true},
        {"1000000000 . 1", "1000000000,", false},
        {"- 1000000000 0", "-1000000000", false},
        // The euro has two decimals: a third is refused, so the row and the
        // amount given (10,56 once rounded) never disagree.
        {"10.55", "10,55", true},
        {"10.555", "10,55", false},
        {"- 0.995", "-0,99", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guion);
        PagoTicket p(QStringLiteral("20,00"), {});
        const QString guion = QString::fromUtf8(c.guion);
        // Everything but the last key goes through ejecutar. The last one is pressed directly
        // below, because its return value is what the case checks.
        ejecutar(p, guion.left(guion.size() - 1));
        const QChar ultima = guion.back();
        // Each script has to end in a digit or a point; no other key is handled here.
        const bool aceptada = ultima == QLatin1Char('.') ? p.PulsarDecimal(QLatin1Char(',')) : p.PulsarDigito(ultima.digitValue());
        EXPECT_EQ(aceptada, c.ultimaAceptada);
        EXPECT_EQ(p.Filas()[0].importe, QString::fromUtf8(c.importe));
        // A refused key leaves no trace: the row still holds its earlier valid amount, so the
        // payment gives no reason against accepting it.
        EXPECT_EQ(p.MotivoNoAceptable(), std::nullopt);
    }

    // With no decimals in the currency no digit goes after the separator.
    NumDecimalesEuros = 0;
    PagoTicket sinDecimales(QStringLiteral("20"), {});
    ejecutar(sinDecimales, QStringLiteral("12."));
    // The separator itself was taken and stays in the row as "12,", which still counts as 12.
    EXPECT_FALSE(sinDecimales.PulsarDigito(5));
    EXPECT_EQ(sinDecimales.Filas()[0].importe, QStringLiteral("12,"));
    EXPECT_EQ(sinDecimales.Entrega(), 12);
    // Back to two decimals, since the payments below work with cents.
    NumDecimalesEuros = 2;

    // Three rows at the bound are each valid, but together they make 3000000000, which is past it.
    // Only the check of the sum can find this.
    PagoTicket p(QStringLiteral("20,00"), {QStringLiteral("Bizum")});
    for (int fila = 0; fila < 3; ++fila)
        p.FijarImporte(fila, QStringLiteral("1000000000"));
    // The amounts are worked out again once all three rows are set, so the reason below is judged
    // on the full sum.
    p.RecalcularImportes();
    EXPECT_EQ(p.MotivoNoAceptable(), QStringLiteral("La entrega no es válida."));

    PagoTicket cg(QStringLiteral("20,00"), {});
    EXPECT_TRUE(cg.AplicarImporteCashGuard(2500));
    // In cents this is 1000000000,01, a single cent past the bound. The row must keep the 25 from
    // the call before.
    EXPECT_FALSE(cg.AplicarImporteCashGuard(100000000001LL));
    EXPECT_EQ(cg.Filas()[0].importe, QStringLiteral("25"));
}

// Checks which customer the sale ends up with and whether the cashier must choose one. The codes
// 0, 9000 and 9001 all count as generic, while 25 stands for a real customer.
TEST_F(PagoTicketPrueba, ClienteDeLaVenta)
{
    const QString aviso = QStringLiteral("Tiene que asignar un cliente para este ticket.");
    const QString corto = QStringLiteral("La cantidad entregada es menor que el total.");
    struct Caso {
        const char* nombre;
        const char* guion;
        bool cuenta;
        qint32 cliente;
        bool necesita;
        qint32 resultado;
        QString mensaje;
    };
    // A fully paid generic sale takes its code from the method: customer 0 paid by card becomes
    // 9001, and 9001 paid in cash becomes 9000. A generic customer is not enough when the payment
    // is short or on account, and the code then stays as it was. A real customer is kept in every
    // case here, even when only 5 of 20 is paid.
    const Caso casos[] = {
        {"generico_con_tarjeta", "20 @Tarjeta", false, 0, false, 9001, {}},
        {"generico_en_efectivo", "20", false, 9001, false, 9000, {}},
        {"cliente_real_pagado", "20", false, 25, false, 25, {}},
        {"cliente_real_pago_corto", "5", false, 25, false, 25, {}},
        {"generico_pago_corto", "5", false, 9000, true, 9000, corto + QLatin1Char('\n') + aviso},
        {"a_cuenta_pagado_con_generico", "20", true, 0, true, 0, QLatin1Char('\n') + aviso},
        {"a_cuenta_con_cliente_real", "20", true, 25, false, 25, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PagoTicket p(QStringLiteral("20,00"), {});
        p.EntregaCuenta = c.cuenta;
        ejecutar(p, QString::fromUtf8(c.guion));
        const DecisionCliente d = p.DecidirCliente(c.cliente);
        EXPECT_EQ(d.necesitaCliente, c.necesita);
        EXPECT_EQ(d.cliente, c.resultado);
        EXPECT_EQ(d.mensaje, c.mensaje);
    }
}

// Trailing zeros are dropped, so 1250 cents give "12,5" and 1200 give "12", while 5 cents need the
// zeros in "0,05". The value 3276800 checks that 32768 whole units, one more than a signed 16-bit
// number holds, come out intact.
TEST_F(PagoTicketPrueba, TextoDeCentimos)
{
    const std::pair<qint64, const char*> casos[] = {
        {1250, "12,5"}, {1200, "12"}, {5, "0,05"}, {-250, "-2,5"}, {0, "0"}, {3276800, "32768"},
    };
    for (const auto& [centimos, texto] : casos)
        EXPECT_EQ(TextoCentimos(centimos, QLatin1Char(',')), QString::fromUtf8(texto)) << centimos;
}

// The total is always 12,50. The debt is the smaller of the cash put in and the total: 2000 cents
// give 1250, the rest being change, and 1000 cents give 1000. Accepting is allowed from exactly
// 1250 cents upwards.
TEST_F(PagoTicketPrueba, ImporteYDeudaDeCashGuard)
{
    struct Caso {
        const char* nombre;
        qint64 centimos;
        const char* fila;
        bool permitido;
        qint64 deuda;
    };
    const Caso casos[] = {
        {"cubre_el_total_exacto", 1250, "12,5", true, 1250},
        {"menos_del_total", 1000, "10", false, 1000},
        {"con_cambio_se_pide_el_total", 2000, "20", true, 1250},
        {"solo_unos_centimos", 5, "0,05", false, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PagoTicket p(QStringLiteral("12,50"), {});
        p.AplicarImporteCashGuard(c.centimos);
        EXPECT_EQ(p.Filas()[0].importe, QString::fromUtf8(c.fila));
        EXPECT_EQ(p.AceptarPermitidoCashGuard(), c.permitido);
        EXPECT_EQ(p.DeudaCashGuard(), c.deuda);
    }
}

TEST_F(PagoTicketPrueba, CentimosDelEfectivoSinPerderImporte)
{
    // 500,00 is far above what 16 bits of cents hold: it stays whole.
    PagoTicket p(QStringLiteral("500,00"), {});
    // Typed as whole units, so 500 must become 50000 cents.
    ejecutar(p, QStringLiteral("500"));
    EXPECT_EQ(p.CentimosEfectivo(), 50000);
    // Halves of a cent go to the even cent.
    PagoTicket q(QStringLiteral("1"), {});
    // Set directly, because the keys refuse a third decimal. 0,125 is 12.5 cents, halfway between
    // 12 and 13, and 12 is the even one.
    q.FijarImporte(0, QStringLiteral("0,125"));
    EXPECT_EQ(q.CentimosEfectivo(), 12);
}

// Follows one charge object through presses and replies, because what a press does depends on what
// the machine has already taken. Only the difference may be asked for after a successful charge.
TEST(CobroCashlogyTicket, PulsacionesYRespuestas)
{
    using O = CobroCashlogyTicket::Orden;
    using A = CobroCashlogyTicket::Accion;
    auto texto = [](O o) {
        switch (o) {
        case O::Aceptar: return QStringLiteral("Aceptar");
        case O::Cobrar: return QStringLiteral("Cobrar");
        case O::NoPreparado: return QStringLiteral("NoPreparado");
        case O::Esperando: return QStringLiteral("Esperando");
        case O::Reducido: return QStringLiteral("Reducido");
        }
        // Reached only by a value outside the enumeration. Leaving out a default branch lets the
        // compiler warn when a new value has no text.
        return QString();
    };
    auto textoAccion = [](A a) {
        switch (a) {
        case A::Seguir: return QStringLiteral("Seguir");
        case A::Aceptar: return QStringLiteral("Aceptar");
        case A::Ocupada: return QStringLiteral("Ocupada");
        case A::Fallida: return QStringLiteral("Fallida");
        case A::Detener: return QStringLiteral("Detener");
        }
        return QString();
    };
    // A step is a press ("P <cents>", "N <cents>" with the machine not
    // ready) or a reply ("R <status>"); each gives what happened.
    struct Caso {
        const char* nombre;
        QStringList pasos;
        QStringList esperado;
    };
    // With 1000 cents taken, a press for 1500 asks only for the other 500; a later press for 1200
    // is below the 1500 already taken and gives "Reducido". The reply WR:LEVEL counts as paid,
    // whereas after ER:GENERIC or ER:BUSY nothing counts as taken and the next press asks for the
    // full 1250 again. After "Detener" a late "0" no longer turns the charge into a payment. Zero
    // or negative cash is accepted without the machine.
    const Caso casos[] = {
        {"segunda_pulsacion_tras_cobrar_no_cobra_otra_vez",
         {"P 1250", "R ", "R 0", "P 1250"},
         {"Cobrar 1250", "Seguir", "Aceptar", "Aceptar"}},
        {"el_efectivo_sube_tras_cobrar",
         {"P 1000", "R WR:LEVEL", "P 1500", "R 0", "P 1200"},
         {"Cobrar 1000", "Aceptar", "Cobrar 500", "Aceptar", "Reducido"}},
        {"error_generico_no_es_un_pago",
         {"P 1250", "R ER:GENERIC", "P 1250"},
         {"Cobrar 1250", "Fallida", "Cobrar 1250"}},
        {"ocupada_y_reintento",
         {"P 1250", "P 1250", "R ER:BUSY", "P 1250", "R 0"},
         {"Cobrar 1250", "Esperando", "Ocupada", "Cobrar 1250", "Aceptar"}},
        {"otra_respuesta_detiene_la_espera",
         {"P 1250", "R ER:SINRESPUESTA", "R 0"},
         {"Cobrar 1250", "Detener", "Detener"}},
        {"sin_efectivo_no_se_usa_la_maquina", {"P 0", "P -500"}, {"Aceptar", "Aceptar"}},
        {"maquina_no_preparada", {"N 1250"}, {"NoPreparado"}},
        {"por_encima_de_327_67_se_cobra_entero", {"P 50000", "R 0"}, {"Cobrar 50000", "Aceptar"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // One object for all steps of a case, since the steps build on what it remembers; a new
        // one for each case.
        CobroCashlogyTicket cobro;
        QStringList obtenido;
        for (const QString& paso : c.pasos) {
            // Skips the letter and the space, leaving the cents or the status.
            const QString dato = paso.mid(2);
            if (paso.startsWith(QLatin1Char('R'))) {
                obtenido << textoAccion(cobro.Respuesta(dato));
                continue;
            }
            // The first argument says whether the machine is ready: true for "P", false for "N".
            const O o = cobro.Pulsar(paso.startsWith(QLatin1Char('P')), dato.toLongLong());
            // Only a charge adds its cents, which are the amount to ask for now and may be less
            // than the amount pressed.
            obtenido << (o == O::Cobrar ? texto(o) + QLatin1Char(' ') + QString::number(cobro.centimos()) : texto(o));
        }
        EXPECT_EQ(obtenido, c.esperado);
    }
}

} // namespace
