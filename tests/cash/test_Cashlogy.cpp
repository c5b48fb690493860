// The Cashlogy link against a fake connector on 127.0.0.1 that splits,
// merges, delays and drops its replies, answers busy or generic errors and
// closes in the middle of a charge.

#include "ApoyoCaja.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/MaquinasFalsas.h"
#include "cash/devices/Cashlogy.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

using pruebas::ConectorFalso;
using pruebas::esperarHasta;
using pruebas::pausa;

// Exercises the drawer link over a local socket: an order goes out between # marks, the reply is
// cut into fields, and its status and amounts decide the dialog, the income row, the manual return
// text and whether the order stays pending. The link is one shared instance,
// fmCashLogy::instancia(), so tests that loop over connections call Descargar() to begin again.
// The link answers later, not inside the call, so a test waits with esperarHasta for the order to
// reach peer before replying, and again for the effect. The last test feeds CortadorRespuestas
// directly, without a socket.
class Cashlogy : public pruebas::ConCaja {
protected:
    void SetUp() override
    {
        ConCaja::SetUp();
        // Both numbers of decimals are globals; they are kept here for TearDown and set to 2 so
        // that 250 cents read "2,50 €" in the expected texts.
        decimales_ = {NumDecimalesEuros, NumDecimalesTotalDocumento};
        NumDecimalesEuros = 2;
        NumDecimalesTotalDocumento = 2;
        pruebas::prepararEnlaceCashlogy(peer, 400);
        // Till 3 is the one expected in the income rows, as in "8|15-03-2024|2|20|3|...".
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QStringLiteral("3"));
    }
    void TearDown() override
    {
        // The link is let go first, while peer and the company that its handlers may use still
        // exist.
        pruebas::soltarEnlaceCashlogy();
        NumDecimalesEuros = decimales_.first;
        NumDecimalesTotalDocumento = decimales_.second;
        ConCaja::TearDown();
    }
    void conectarPreparado() { pruebas::conectarCashlogyPreparado(peer); }
    QString respuesta() const { return fmCashLogy::instancia().txtRespuesta; }
    // An empty text counts as "no reply yet", so a test that waits for a second reply must clear
    // txtRespuesta itself or the wait ends at once.
    bool hayRespuesta() const { return !respuesta().isEmpty(); }
    QStringList nuevosIngresos()
    {
        QStringList r = ingresos();
        // Skips the first three rows of the list, which are there before a test books anything;
        // the rows a test adds are numbered from 8.
        return r.mid(3);
    }

    ConectorFalso peer;
    std::pair<int, int> decimales_;
};

TEST_F(Cashlogy, InicioPartidoEnDosEntregas)
{
    dialogos().responder(Respuesta::Aceptar);
    fmCashLogy::instancia().bntConnect_Click();
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#I#"); }));
    EXPECT_EQ(peer.recibido, QByteArray("#I#"));
    // The status is complete but the version field has no closing mark yet, so the link must hold
    // "3." until "10#" arrives. The pause gives it time to act wrongly before the flag is checked.
    peer.enviar("#0#3.");
    pausa(20);
    EXPECT_FALSE(CashlogyPreparado);
    peer.enviar("10#");
    ASSERT_TRUE(esperarHasta([] { return CashlogyPreparado; }));
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Conectado con exito al cajon version: 3.10")});
    EXPECT_EQ(respuesta(), QStringLiteral("0"));
    EXPECT_TRUE(fmCashLogy::instancia().txtLog.startsWith(QStringLiteral("Conectado a ")));
}

TEST_F(Cashlogy, InicioQueNoEstaListoNoPreparaLaMaquina)
{
    for (const char* r : {"#2#3.10#", "#ER:GENERIC#"}) {
        SCOPED_TRACE(r);
        fmCashLogy::Descargar();
        fmCashLogy::instancia().bntConnect_Click();
        ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#I#"); }));
        // The received bytes pile up across connections; without this the wait for #I# in the
        // second round would be met by the order of the first.
        peer.recibido.clear();
        peer.enviar(r);
        ASSERT_TRUE(esperarHasta([&] { return hayRespuesta(); }));
        EXPECT_FALSE(CashlogyPreparado);
        EXPECT_TRUE(dialogos().textos().isEmpty());
        peer.cortar();
    }
}

TEST_F(Cashlogy, CobroConMaquinaOcupadaYRespuestaEnElMismoPaquete)
{
    conectarPreparado();
    ASSERT_TRUE(CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), 1250));
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#C#1700001#1#1250#0#0#0#0#0#1#0#0#"); }));
    peer.enviar("#ER:BUSY#");
    ASSERT_TRUE(esperarHasta([&] { return hayRespuesta(); }));
    EXPECT_EQ(respuesta(), QStringLiteral("ER:BUSY"));
    // Busy is not a final reply: the charge stays the pending command, and the link goes on
    // listening for its result without a new order.
    EXPECT_EQ(UltimoComandoCashlogy(), QStringLiteral("C"));

    fmCashLogy::instancia().txtRespuesta.clear();
    // One packet carries another busy and the final reply. Both must be taken in turn, and only
    // the second, with status 0, ends the command.
    peer.enviar("#ER:BUSY##0#1250#0#0#0#");
    ASSERT_TRUE(esperarHasta([&] { return respuesta() == QLatin1String("0"); }));
    EXPECT_EQ(UltimoComandoCashlogy(), QString());
    EXPECT_TRUE(dialogos().textos().isEmpty());
    EXPECT_TRUE(nuevosIngresos().isEmpty());
}

TEST_F(Cashlogy, CobroConErrorGenerico)
{
    struct Caso {
        const char* nombre;
        qint64 importe;
        QByteArray reply;
        const char* ultimaCaja;
        QString devolucion;
        QStringList filas;
    };
    // The return is given minus handed back minus charged: 2000 - 500 - 1250 = 250 cents, so 2,50
    // €. With 1000 - 0 - 1250 nothing is left to return and the text stays empty. The last field
    // is cash taken to the till and becomes an income row: 1000 gives 10, and 700 gives 7 while
    // 700 - 500 still asks for 2,00 €.
    const Caso casos[] = {
        {"devolucion_manual_sin_fila", 1250, "#ER:GENERIC#2000#500#0#0#", "3",
         QStringLiteral("Se tiene que devolver Manualmente 2,50 €"), {}},
        {"efectivo_tomado_a_la_caja", 1250, "#ER:GENERIC#1000#0#0#1000#", "3", QString(),
         {QStringLiteral("8|15-03-2024|2|10|3|ingreso en cashlogy cambio cobrar|||-1")}},
        {"sin_ultima_caja_va_a_la_0", 500, "#ER:GENERIC#700#0#0#700#", "", QStringLiteral("Se tiene que devolver Manualmente 2,00 €"),
         {QStringLiteral("8|15-03-2024|2|7|0|ingreso en cashlogy cambio cobrar|||-1")}},
        {"importe_por_encima_de_327_67", 50000, "#ER:GENERIC#60000#0#0#0#", "3",
         QStringLiteral("Se tiene que devolver Manualmente 100,00 €"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QLatin1String(c.ultimaCaja));
        // The message is a global that outlives the link; left as it was, the text of one case
        // would turn up in the next, which may expect none.
        MensajeDevolucionCashlogy.clear();
        fmCashLogy::Descargar();
        conectarPreparado();
        ASSERT_TRUE(CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), c.importe));
        const QByteArray orden = "#C#1700001#1#" + QByteArray::number(c.importe) + "#0#0#0#0#0#1#0#0#";
        ASSERT_TRUE(esperarHasta([&] { return peer.recibio(orden); }));
        peer.enviar(c.reply);
        ASSERT_TRUE(esperarHasta([&] { return hayRespuesta(); }));
        EXPECT_EQ(respuesta(), QStringLiteral("ER:GENERIC"));
        EXPECT_EQ(MensajeDevolucionCashlogy, c.devolucion);
        EXPECT_EQ(nuevosIngresos(), c.filas);
        EXPECT_TRUE(dialogos().textos().isEmpty());
        // Removes the row of this case, so that the next one to book gets number 8 again, as its
        // expected text says.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Ingresos] WHERE [Numero Ingreso] > 7"));
        peer.cortar();
    }
}

// A reply whose amount fields are not whole cents within the bound of an
// amount (a sign, letters, a fraction, more cents than a thousand million
// euros, values whose difference would overflow) books nothing, sets no
// manual return, is logged and is told to the cashier.
TEST_F(Cashlogy, RespuestasConImportesNoValidosNoAnotanNada)
{
    struct Caso {
        const char* nombre;
        const char* orden; // "A" cash-in, "C" a charge of 1250 cents
        QByteArray reply;
    };
    // The bound is 100000000000 cents, so the value ending in 1 is a single cent over it. In the
    // overflow case each field fits in 64 bits, but subtracting the negative one from the positive
    // one does not. The last case has a valid first amount and lacks the remaining fields.
    const Caso casos[] = {
        {"ingreso_negativo", "A", "#0#-500#"},
        {"ingreso_enorme", "A", "#0#9223372036854775807#"},
        {"ingreso_por_encima_del_limite", "A", "#0#100000000001#"},
        {"ingreso_con_letras", "A", "#0#12abc#"},
        {"ingreso_con_decimales", "A", "#0#12,50#"},
        {"cobro_entregado_negativo", "C", "#ER:GENERIC#-2000#500#0#0#"},
        {"cobro_que_desborda", "C", "#ER:GENERIC#9223372036854775807#-9223372036854775807#0#0#"},
        {"cobro_tomado_con_letras", "C", "#ER:GENERIC#2000#500#0#abc#"},
        {"cobro_tomado_enorme", "C", "#ER:GENERIC#2000#500#0#99999999999999#"},
        {"cobro_sin_campos", "C", "#ER:GENERIC#2000#"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MensajeDevolucionCashlogy.clear();
        fmCashLogy::Descargar();
        conectarPreparado();
        if (QByteArray(c.orden) == "A") {
            EnviarIngresoCashlogy();
            ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#A#1#"); }));
        } else {
            ASSERT_TRUE(CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), 1250));
            ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#C#1700001#1#1250#0#0#0#0#0#1#0#0#"); }));
        }
        dialogos().responder(Respuesta::Aceptar);
        peer.enviar(c.reply);
        ASSERT_TRUE(esperarHasta([&] { return !dialogos().textos().isEmpty(); }));
        EXPECT_EQ(dialogos().textos(),
                  QStringList{"El cajón ha dado una respuesta no válida (" + QString::fromLatin1(c.reply)
                              + "): no se ha anotado nada. Compruebe el efectivo del cajón."});
        EXPECT_TRUE(nuevosIngresos().isEmpty());
        EXPECT_EQ(MensajeDevolucionCashlogy, QString());
        // An invalid reply ends the command, unlike a busy one or a cash-in of zero, which leave
        // it pending.
        EXPECT_EQ(UltimoComandoCashlogy(), QString());
        EXPECT_TRUE(fmCashLogy::instancia().txtLog.contains("*** Respuesta no válida: " + QString::fromLatin1(c.reply)));
        dialogos().reiniciar();
        peer.cortar();
    }
    // The machine is never asked for more than the bound of an amount.
    EXPECT_FALSE(CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), 100000000001LL));
}

TEST_F(Cashlogy, IngresoDeEfectivoEsperaHastaTenerImporte)
{
    conectarPreparado();
    EnviarIngresoCashlogy();
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#A#1#"); }));
    // Status 0 with amount 0 means that no cash has been counted yet: the order A stays pending
    // and nothing is told or booked. The later 2000 cents give the row of 20 and end it.
    peer.enviar("#0#0#");
    ASSERT_TRUE(esperarHasta([&] { return hayRespuesta(); }));
    EXPECT_EQ(UltimoComandoCashlogy(), QStringLiteral("A"));
    EXPECT_TRUE(dialogos().textos().isEmpty());

    dialogos().responder(Respuesta::Aceptar);
    peer.enviar("#0#2000#");
    ASSERT_TRUE(esperarHasta([&] { return !dialogos().textos().isEmpty(); }));
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Ingresado: 20,00 €")});
    EXPECT_EQ(nuevosIngresos(), QStringList{QStringLiteral("8|15-03-2024|2|20|3|ingreso en cashlogy|||-1")});
    EXPECT_EQ(UltimoComandoCashlogy(), QString());
}

TEST_F(Cashlogy, CierreYGestionConfirmanElProceso)
{
    conectarPreparado();
    struct Caso {
        std::function<void()> enviar;
        QByteArray orden, reply;
    };
    // The cases share one connection and the received bytes are not cleared, so each order text
    // must differ from the earlier ones for its wait to mean anything. #WR:LEVEL# ends a closing
    // as well as #0# does.
    const Caso casos[] = {
        {EnviarCierreCashlogy, "#F#1#", "#WR:LEVEL#"},
        {EnviarGestionCompletaCashlogy, "#G#1#1#1#1#1#1#1#1#1#1#1#1#1#", "#0#"},
        {EnviarGestionReducidaCashlogy, "#G#1#1#1#1#0#0#0#0#0#0#0#1#0#", "#0#"},
        {EnviarCambioCashlogy, "#H#1#", "#0#"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden.constData());
        dialogos().responder(Respuesta::Aceptar);
        c.enviar();
        ASSERT_TRUE(esperarHasta([&] { return peer.recibio(c.orden); }));
        peer.enviar(c.reply);
        ASSERT_TRUE(esperarHasta([&] { return !dialogos().textos().isEmpty(); }));
        EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("proceso correcto")});
        dialogos().reiniciar();
    }
}

TEST_F(Cashlogy, CobroSinRespuestaAvisaAlQueEspera)
{
    conectarPreparado();
    ASSERT_TRUE(CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), 990));
    // No reply is sent on purpose; the longer wait leaves room for the link's own time limit to
    // run out and put EstadoSinRespuesta in the text.
    ASSERT_TRUE(esperarHasta([&] { return hayRespuesta(); }, 3000));
    EXPECT_EQ(respuesta(), EstadoSinRespuesta);
    // The late reply still reaches the cashier, once.
    dialogos().responder(Respuesta::Aceptar);
    peer.enviar("#0#990#0#0#0#");
    ASSERT_TRUE(esperarHasta([&] { return !dialogos().textos().isEmpty(); }));
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("El cajón ha completado un cobro de 9,90 € después de agotarse la espera. "
                                         "Compruebe el cobro del ticket.")});
    EXPECT_EQ(peer.recibido.count("#C#"), 1);
}

TEST_F(Cashlogy, EnlaceCortadoDuranteElCobroNoRepiteElCobro)
{
    conectarPreparado();
    ASSERT_TRUE(CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), 1500));
    // This is the tail of the charge order, so the cut comes when the machine already has the
    // whole order and may have taken money. That is why the charge must not be sent again.
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#0#0#1#0#0#"); }));
    dialogos().responder(Respuesta::Aceptar);
    peer.cortar();
    ASSERT_TRUE(esperarHasta([&] { return hayRespuesta(); }));
    EXPECT_EQ(respuesta(), EstadoEnlacePerdido);
    EXPECT_FALSE(CashlogyPreparado);
    EXPECT_EQ(dialogos().textos().size(), 1);
    // The link comes back by itself and starts again; the charge is not resent.
    ASSERT_TRUE(esperarHasta([&] { return peer.conexiones == 2 && peer.recibio("#I#"); }));
    EXPECT_EQ(peer.recibido.count("#C#"), 1);
    EXPECT_EQ(peer.recibido.count("#I#"), 1);
}

TEST_F(Cashlogy, ReconexionSeDetieneTrasElLimite)
{
    conectarPreparado();
    // Here nobody is left to accept a new connection, so the attempts run out and the log gets its
    // final line. After that the retry timer must be at rest.
    peer.apagar();
    ASSERT_TRUE(esperarHasta([] {
        return fmCashLogy::instancia().txtLog.contains(QStringLiteral("*** Desconectado"));
    }, 3000));
    EXPECT_FALSE(fmCashLogy::instancia().esperaReconexion.isActive());
    EXPECT_FALSE(CashlogyPreparado);
}

TEST_F(Cashlogy, FinDelEnlaceNoReconecta)
{
    conectarPreparado();
    CerrarEnlaceCashlogy();
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#E#"); }));
    peer.cortar();
    ASSERT_TRUE(esperarHasta([] {
        return fmCashLogy::instancia().txtLog.contains(QStringLiteral("*** Desconectado"));
    }));
    // Leaves time for an unwanted reconnection to show up; without the pause the count of 1 would
    // prove nothing.
    pausa(200);
    EXPECT_EQ(peer.conexiones, 1);
}

TEST_F(Cashlogy, OrdenSinEnlaceNoSeEnvia)
{
    EXPECT_FALSE(EnviarComandoCashlogy(QStringLiteral("#F#1#")));
    // A refused charge must leave the reply text alone, so a known value is planted to show that
    // it is neither cleared nor replaced.
    fmCashLogy::instancia().txtRespuesta = QStringLiteral("previa");
    EXPECT_FALSE(CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), 100));
    EXPECT_EQ(respuesta(), QStringLiteral("previa"));
    EXPECT_EQ(UltimoComandoCashlogy(), QString());
    EXPECT_EQ(peer.conexiones, 0);
}

TEST_F(Cashlogy, SinConfigurarAvisaYNoConecta)
{
    BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("IpcashLogy"));
    BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("PuertocashLogy"));
    // Two answers, because the notice of the missing configuration is followed by a second,
    // critical dialog.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    fmCashLogy::instancia().bntConnect_Click();
    ASSERT_EQ(dialogos().textos().size(), 2);
    EXPECT_EQ(dialogos().textos()[0], QStringLiteral(" No esta configurado el Cajón"));
    EXPECT_TRUE(dialogos().textos()[1].startsWith(QStringLiteral("Error : ")));
    EXPECT_EQ(dialogos().preguntas()[1].icono, Icono::Critico);
}

TEST(CortadorCashlogy, RespuestasPartidasYJuntas)
{
    struct Caso {
        const char* nombre;
        QList<QByteArray> trozos;
        int campos;
        QStringList enteras;
        QString resto;
    };
    // The number of fields includes the status: #0#3.10# has 2. After "#0#" only one of the two is
    // there, so nothing is delivered until the rest comes. A lone busy where 5 fields are expected
    // stays in resto(), since more may follow; the ## before the next reply is what shows that it
    // was whole. Extra fields are delivered with their reply.
    const Caso casos[] = {
        {"una_entera", {"#0#3.10#"}, 2, {"#0#3.10#"}, {}},
        {"partida_en_un_campo", {"#0#3.", "10#"}, 2, {"#0#3.10#"}, {}},
        {"partida_tras_el_estado", {"#0#", "3.10#"}, 2, {"#0#3.10#"}, {}},
        {"dos_en_un_paquete", {"#WR:LEVEL##0#"}, 1, {"#WR:LEVEL#", "#0#"}, {}},
        {"ocupado_y_cobro_juntos", {"#ER:BUSY##0#1250#0#0#0#"}, 5, {"#ER:BUSY#", "#0#1250#0#0#0#"}, {}},
        {"ocupado_solo_espera_al_silencio", {"#ER:BUSY#"}, 5, {}, "#ER:BUSY#"},
        {"campos_de_mas", {"#0#1#2#3#"}, 1, {"#0#1#2#3#"}, {}},
        {"sin_marcas", {"HOLA"}, 1, {}, "HOLA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CortadorRespuestas cortador;
        QStringList enteras;
        for (const QByteArray& t : c.trozos) {
            cortador.anadir(t);
            // One piece can complete several replies, so the cutter is emptied after each piece
            // until it has nothing whole left.
            while (auto r = cortador.siguiente(c.campos))
                enteras << *r;
        }
        EXPECT_EQ(enteras, c.enteras);
        EXPECT_EQ(cortador.resto().value_or(QString()), c.resto);
    }
}

} // namespace
