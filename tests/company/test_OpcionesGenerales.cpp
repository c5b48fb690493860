// The options window's pages without the window: for each page, what a
// stored value shows and what showing it and saving writes back (a fresh
// store, the letter case of "Si", the "No"-rule and "1"-rule switches, empty
// boxes writing their defaults, the list headers), the stored values no
// control can show, the columns of the company record with the company
// password, the SMS password kept sealed, and the values refused before
// anything is stored.

#include "company/ApoyoEmpresa.h"
#include "company/EnlaceOpciones.h"
#include "company/PaginasOpciones.h"
#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "core/Secretos.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace brv;

namespace {

using R = ReglaOpcion;

// What a control shows, as one text: "[x]" or "[ ]" for a switch, "#n" for
// the entry of a list chosen by position, "[x] " and the printer entry or
// "[ ]" for a connection through a printer or direct, else its text.
QString mostrado(const ClaveOpcion& c, const ValorOpcion& v)
{
    // The six rules drawn as a switch share one notation, the company password among them: its
    // control appears here only as ticked or not, so what is typed in its box never takes part in
    // a comparison. Rules without a case of their own are compared by their text.
    switch (c.regla) {
    case R::Si:
    case R::No:
    case R::Uno:
    case R::Lleno:
    case R::Campo:
    case R::Contrasena: return v.marcado ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    // The "#" keeps a position apart from a text of the same digits: posicion 9 gives "#9", while
    // a box holding 9 gives "9".
    case R::Posicion: return QStringLiteral("#%1").arg(v.posicion);
    // The blank after "[x]" stays when there is no printer entry, so a connection through a
    // printer with nothing named reads "[x] " and not "[x]". The expected texts have to carry that
    // trailing blank.
    case R::Conexion: return v.marcado ? QStringLiteral("[x] ") + v.texto : QStringLiteral("[ ]");
    default: return v.texto;
    }
}

// -1 stands for the list headers' table.
const PaginaOpciones& pagina(int n) { return n < 0 ? PaginaCabeceras() : PaginaConfiguracionEn(n); }

// Gives a whole section of the settings as "key=value" texts, so that one comparison finds a
// missing key, a surplus key and a wrong value alike. A key stored with an empty text still gives
// a line, ending in "=".
QStringList seccion(const QString& nombre)
{
    QStringList r;
    for (const auto& [k, v] : LeerSeccionConfiguracion(nombre))
        r << k + QLatin1Char('=') + v;
    // Sorting makes the result independent of the order in which the store hands out its keys.
    // QString compares by character code, so capitals come before small letters: "chkA3" and
    // "num_copias_automaticas" follow "TextoMonedaSecundaria", and the expected lists must be
    // written in that order.
    r.sort();
    return r;
}

// One row of a settings table: the page number as pagina() takes it, the control, the text stored
// beforehand, what mostrado() must give and what must be read back after saving. An absent key and
// a key stored empty are different cases, hence the optional. In "escribe" the empty text cannot
// tell a null QString from an empty one, as the two compare equal.
struct CasoAjuste {
    int pagina;
    const char* control;
    std::optional<const char*> guardado; // nothing: the key is absent
    const char* muestra;
    const char* escribe;
};

// The tests share state that outlives each of them: the settings store, the company record and the
// currency ratio in force, which saving a page can change. The fixture therefore empties the two
// sections and sets the currencies both before and after each test.
class PaginasOpciones : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so this class's own preparation and
        // cleaning run between the two.
        ConEmpresaActual::SetUp();
        pruebas::FijarEurosYPesetas();
        FijarCosteMinimoContrasenas(true);
        limpiar();
    }
    void TearDown() override
    {
        limpiar();
        // Saving the region page changes the global ratio as well as its key. Without this, a test
        // that saved "200" would leave 200 in force for whatever runs next in the same process.
        pruebas::FijarEurosYPesetas();
        ConEmpresaActual::TearDown();
    }
    static void limpiar()
    {
        // The fresh-store tests compare both sections in full, so a single key left behind by an
        // earlier case would appear there as a surplus line.
        BorrarConfiguracion(QStringLiteral("Opciones"));
        BorrarConfiguracion(QStringLiteral("OpcionesTPV"));
    }
    // The company record, positioned on its row.
    dao::Recordset fila()
    {
        // Each call opens a recordset of its own, which the caller can hand to the load and then
        // to the save, so that both work on the same row. MoveFirst puts it on the record that
        // columna() also reads.
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
        rs.MoveFirst();
        return rs;
    }
    // Reads through a newly opened recordset instead of the one used for saving, so the value
    // comes from the table and not from what the saving recordset still holds.
    QVariant columna(const QString& nombre) { return fila()(nombre); }
    // Each stored value alone: what its control shows, that it passes the
    // check, and what saving the page writes back.
    void comprobarAjustes(const std::vector<CasoAjuste>& casos)
    {
        // No recordset is passed to the load or the save here, so these cases concern the settings
        // store alone. Columns of the company record have their own test.
        for (const CasoAjuste& c : casos) {
            const PaginaOpciones& p = pagina(c.pagina);
            const ClaveOpcion* clave = p.clave(QString::fromUtf8(c.control));
            // A failed ASSERT leaves only the function it stands in. Here that is this helper, so
            // the remaining rows are skipped and control returns to the test that called it.
            ASSERT_NE(clave, nullptr) << c.control;
            // Names the key and its stored text in the message of a failure within this turn of
            // the loop. The rows share the same expectations, so without it a failure would not
            // tell which row caused it.
            SCOPED_TRACE(QStringLiteral("%1 «%2»").arg(clave->clave, c.guardado.value_or("(none)")).toStdString());
            // Saving writes the whole page and not just the control under test, so without
            // emptying the sections the next row would load keys written by this one. A row with
            // an absent key depends on this most.
            limpiar();
            // The ratio has to be put back for each row too. After the row that stores "200" the
            // ratio in force is 200, and a later row with no ratio stored would show 200,00
            // instead of 166,386.
            pruebas::FijarEurosYPesetas();
            if (c.guardado)
                GuardarConfiguracion(clave->seccion, clave->clave, QString::fromUtf8(*c.guardado));
            // From here on the values are not edited, so what is written back is what opening the
            // page and saving it untouched does to the stored text.
            const ValoresOpciones valores = CargarOpciones(p, nullptr);
            EXPECT_EQ(mostrado(*clave, valores.at(clave->control)), QString::fromUtf8(c.muestra));
            // A page that was only opened must be able to be saved, whatever text was stored. A
            // stored "1000" for the number of copies passes because the load has already turned it
            // into 5; the same "1000" typed into the box is refused.
            EXPECT_EQ(ComprobarOpciones(p, valores), QString());
            GuardarOpciones(p, valores, nullptr);
            // The text written can differ from both the one stored and the one shown: a ratio
            // stored as "200" shows "200" and is written "200,00".
            EXPECT_EQ(LeerConfiguracion(clave->seccion, clave->clave), QString::fromUtf8(c.escribe));
        }
    }
    void fijarColumna(const QString& nombre, const QVariant& valor)
    {
        // The brackets are needed because many column names contain blanks. The value travels as a
        // parameter, so numbers, booleans, texts and QVariant(), the column without a value, all
        // go through this one statement.
        empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [%1] = ?").arg(nombre), {valor});
    }
};

TEST_F(PaginasOpciones, EachSettingShowsItsStoredValueByItsRuleAndSavingWritesItBack)
{
    // Rows where the stored and written texts differ show what a save changes without any edit: a
    // switch stored as "si" shows off and is rewritten "No", and " 12" comes back as "12". An
    // absent key usually ends up written with its default, but an absent list header stays an
    // empty text. An empty stored text counts as on under the "No" rule, since it is not "No".
    const std::vector<CasoAjuste> casos = {
        // "Si" rule: exactly "Si", letter case counting.
        {kPaginaGeneral, "chkNIF", std::nullopt, "[ ]", "No"},
        {kPaginaGeneral, "chkNIF", "Si", "[x]", "Si"},
        {kPaginaGeneral, "chkNIF", "si", "[ ]", "No"},
        {kPaginaGeneral, "chkNIF", "SI", "[ ]", "No"},
        {kPaginaRegion, "chkRegional", "Si", "[x]", "Si"},
        // "No" rule: anything but "No".
        {kPaginaGeneral, "chkCopiasSeguridad", std::nullopt, "[x]", "Si"},
        {kPaginaGeneral, "chkCopiasSeguridad", "No", "[ ]", "No"},
        {kPaginaGeneral, "chkCopiasSeguridad", "no", "[x]", "Si"},
        {kPaginaGeneral, "chkEnvioCorreoCierre", "", "[x]", "Si"},
        {kPaginaGeneral, "chkOcultarListado", "No", "[ ]", "No"},
        // "1" rule.
        {kPaginaEmpresa, "ChkLeyEsp", std::nullopt, "[ ]", "0"},
        {kPaginaEmpresa, "ChkLeyEsp", "1", "[x]", "1"},
        {kPaginaEmpresa, "ChkLeyEsp", "Si", "[ ]", "0"},
        {kPaginaEmpresa, "ChkLeyEsp", "x", "[ ]", "0"},
        // The list headers: any text is on, written back "Si".
        {-1, "chkCabecera0", std::nullopt, "[ ]", ""},
        {-1, "chkCabecera1", "No", "[x]", "Si"},
        {-1, "chkCabecera4", "Si", "[x]", "Si"},
        // The backups kept: its whole number, else 5.
        {kPaginaGeneral, "txtNumeroCopias", std::nullopt, "5", "5"},
        {kPaginaGeneral, "txtNumeroCopias", "7", "7", "7"},
        {kPaginaGeneral, "txtNumeroCopias", " 12", "12", "12"},
        {kPaginaGeneral, "txtNumeroCopias", "abc", "5", "5"},
        {kPaginaGeneral, "txtNumeroCopias", "0", "5", "5"},
        {kPaginaGeneral, "txtNumeroCopias", "1000", "5", "5"},
        {kPaginaGeneral, "cmbUsuarios", "ana", "ana", "ana"},
        // Texts with a default.
        {kPaginaRegion, "bdCampo7", std::nullopt, "IVA", "IVA"},
        {kPaginaRegion, "bdCampo7", "IGIC", "IGIC", "IGIC"},
        {kPaginaRegion, "bdCampo8", std::nullopt, "RE", "RE"},
        {kPaginaRegion, "bdCampo9", std::nullopt, "Euros", "Euros"},
        {kPaginaRegion, "bdCampo10", "Bolivares", "Bolivares", "Bolivares"},
        {kPaginaEmpresa, "bdCampo27", std::nullopt, "2", "2"},
        {kPaginaEmpresa, "bdCampo28", std::nullopt, "0", "0"},
        {kPaginaEmpresa, "bdCampo28", "3", "3", "3"},
        // The ratio: stored as it is, else the ratio in force in its format.
        {kPaginaRegion, "bdCampo11", std::nullopt, "166,386", "166,386"},
        {kPaginaRegion, "bdCampo11", "200", "200", "200,00"},
        // The agenda, as the agenda reads it.
        {kPaginaRegion, "TxtHi0", std::nullopt, "08:00", "08:00"},
        {kPaginaRegion, "TxtHi1", std::nullopt, "22:00", "22:00"},
        {kPaginaRegion, "TxtHi1", "21:30", "21:30", "21:30"},
        {kPaginaRegion, "txtIntervalo", std::nullopt, "15", "15"},
        {kPaginaRegion, "txtIntervalo", "30", "30", "30"},
        {kPaginaRegion, "txtIntervalo", "0", "15", "15"},
        // The second currency's picture: 1 to 9, else entry 2.
        {kPaginaRegion, "imagenSecundaria", std::nullopt, "#2", "2"},
        {kPaginaRegion, "imagenSecundaria", "9", "#9", "9"},
        {kPaginaRegion, "imagenSecundaria", "12", "#2", "2"},
        {kPaginaRegion, "imagenSecundaria", "Euros", "#2", "2"},
        {kPaginaRegion, "bdCampo1", std::nullopt, "", ""},
        {kPaginaRegion, "bdCampo1", "/srv/nube", "/srv/nube", "/srv/nube"},
        {kPaginaSms, "bdCampo4", "salon", "salon", "salon"},
        {kPaginaSms, "bdCampo3", std::nullopt, "", ""},
    };
    comprobarAjustes(casos);
}

TEST_F(PaginasOpciones, AFreshStoreSavedAtOnceWritesEverySwitchAndTextOfTheGeneralAndRegionPages)
{
    // Both pages are saved before anything is compared, because the section "Opciones" holds keys
    // of the two: the agenda's come from the region page and the number of copies from the general
    // one.
    for (int n : {kPaginaGeneral, kPaginaRegion})
        GuardarOpciones(pagina(n), CargarOpciones(pagina(n), nullptr), nullptr);
    // The comparison covers the whole section, so a key added to either page, renamed, or given
    // another default has to be changed here as well, in its sorted place.
    EXPECT_EQ(seccion("Opciones"),
              (QStringList{"AgendaHoraInicio=08:00", "AgendaHorafin=22:00", "AgendaIntervalo=15", "CabeceraEmpresa=No",
                           "ComprobarDC=No", "ComprobarNIF=No", "ComprobarProvincia=No", "DirectorioNube=",
                           "ImagenMonedaSecundaria=2", "ModificarFacturasAlbaranes=No", "NoConfiguracionRegional=No",
                           "RelacionPrincipalSecundaria=166,386", "TextoImpuesto1=IVA", "TextoImpuesto2=RE",
                           "TextoMonedaPrincipal=Euros", "TextoMonedaSecundaria=Pesetas", "chkA3=No",
                           "chkEnlaceContaSol=No", "num_copias_automaticas=5"}));
    // The three keys that come out as "Si" are switches that are on unless "No" is stored, so
    // saving a fresh store turns them on explicitly. "UsuarioDelCorreo=" shows that a box without
    // a text or a default still writes its key.
    EXPECT_EQ(seccion("OpcionesTPV"),
              (QStringList{"AbrirTicketsInicio=No", "ArticulosStockTickets=No", "AsignarImporteEntrega=No",
                           "CopiasSeguridadAutomaticas=Si", "EnvioDelCorreo=Si", "MostrarAgendaInicio=No",
                           "NoAcumularCantidades=No", "NoAñadirAplazados=No", "NoMostrarMensajesAplazados=No",
                           "NoMostrarSeleccionEmpresa=No", "NoPreguntarContinuarTickets=No",
                           "NoPreguntarFinalizarTickets=No", "OcultarListado=Si", "OrdenAlfabeticoTickets=No",
                           "UsarRefProveedor=No", "UsuarioDelCorreo="}));
}

TEST_F(PaginasOpciones, EditedValuesAreWrittenByTheirRulesEmptyBoxesWritingTheirDefaults)
{
    // Each row sets only the field its rule reads, and the others keep their defaults. The list
    // header unticked writes an empty text rather than "No", because any text in that key, "No"
    // included, loads as on.
    const struct {
        int pagina;
        const char* control;
        ValorOpcion valor;
        const char* escribe;
    } casos[] = {
        {kPaginaGeneral, "chkNIF", {.marcado = true}, "Si"},
        {kPaginaGeneral, "chkCopiasSeguridad", {.marcado = false}, "No"},
        {kPaginaEmpresa, "ChkLeyEsp", {.marcado = true}, "1"},
        {-1, "chkCabecera2", {.marcado = false}, ""},
        {kPaginaGeneral, "txtNumeroCopias", {.texto = ""}, "5"},
        {kPaginaGeneral, "txtNumeroCopias", {.texto = "3"}, "3"},
        {kPaginaRegion, "bdCampo7", {.texto = ""}, "IVA"},
        {kPaginaRegion, "bdCampo10", {.texto = ""}, "Pesetas"},
        {kPaginaEmpresa, "bdCampo27", {.texto = ""}, "2"},
        {kPaginaEmpresa, "bdCampo28", {.texto = ""}, "0"},
        {kPaginaRegion, "bdCampo11", {.texto = ""}, "166,386"},
        {kPaginaRegion, "bdCampo11", {.texto = "1,5"}, "1,50"},
        {kPaginaRegion, "txtIntervalo", {.texto = ""}, "15"},
        {kPaginaRegion, "TxtHi0", {.texto = "9:30"}, "9:30"},
        {kPaginaRegion, "bdCampo1", {.texto = ""}, ""},
        {kPaginaRegion, "imagenSecundaria", {.posicion = 9}, "9"},
        {kPaginaSms, "bdCampo6", {.texto = "SalonAna"}, "SalonAna"},
    };
    for (const auto& c : casos) {
        const PaginaOpciones& p = pagina(c.pagina);
        const ClaveOpcion* clave = p.clave(QString::fromUtf8(c.control));
        ASSERT_NE(clave, nullptr) << c.control;
        SCOPED_TRACE(clave->clave.toStdString());
        limpiar();
        pruebas::FijarEurosYPesetas();
        // Loading the whole page first gives the other controls valid values, so the check and the
        // save below judge the edited control among defaults and not among empty entries.
        ValoresOpciones valores = CargarOpciones(p, nullptr);
        // Replaces the whole value and not just one field, so nothing the load put in the
        // control's other fields remains.
        valores[clave->control] = c.valor;
        // Checking and saving are separate calls, and the check must come first. If a row is
        // refused, the test ends here instead of saving a value that did not pass.
        ASSERT_EQ(ComprobarOpciones(p, valores), QString());
        GuardarOpciones(p, valores, nullptr);
        EXPECT_EQ(LeerConfiguracion(clave->seccion, clave->clave), QString::fromUtf8(c.escribe));
    }
    // The ratio in force changes with the save; an empty box leaves it.
    EXPECT_DOUBLE_EQ(CambioMonedaSecundaria, 166.386);
    // Unlike the rows above, this part follows one save through both of its effects, on the key
    // and on the ratio in force.
    ValoresOpciones valores = CargarOpciones(pagina(kPaginaRegion), nullptr);
    valores["bdCampo11"].texto = QStringLiteral("200");
    GuardarOpciones(pagina(kPaginaRegion), valores, nullptr);
    // The typed "200" is read as the number 200 for the ratio in force, while the key receives it
    // formatted with at least two decimals: "200" gives "200,00" and "1,5" gives "1,50", but
    // 166,386 keeps its three.
    EXPECT_DOUBLE_EQ(CambioMonedaSecundaria, 200.0);
    EXPECT_EQ(LeerConfiguracion("Opciones", "RelacionPrincipalSecundaria"), "200,00");
}

TEST_F(PaginasOpciones, EachColumnOfTheCompanyRecordShowsAndWritesByItsRule)
{
    // Values that the control cannot show are replaced on saving: a main currency of 3 shows entry
    // 1 and is written 1, and the state "Cobrado" shows and writes "Pagado". A numeric column
    // without a value shows an empty box but is written as 0, so it does not stay without one
    // after a save.
    const struct {
        const char* control;
        const char* columna;
        QVariant guardado;
        const char* muestra;
        const char* escribe; // the column as FormatearValor shows it afterwards
    } casos[] = {
        {"bdCampo17", "Decimales Pesetas", 0, "0", "0"},
        {"bdCampo18", "Decimales Euros", QVariant(), "", "0"},
        {"comMonedaPrincipal", "Moneda Principal", 1, "#1", "1"},
        {"comMonedaPrincipal", "Moneda Principal", 2, "#2", "2"},
        {"comMonedaPrincipal", "Moneda Principal", QVariant(), "#1", "1"},
        {"comMonedaPrincipal", "Moneda Principal", 3, "#1", "1"},
        {"chkDual", "Dual", true, "[x]", "Si"},
        {"chkDual", "Dual", QVariant(), "[ ]", "No"},
        {"chkRiesgo", "Avisar Riesgo", false, "[ ]", "No"},
        {"comEstado", "Estado", "Pendiente", "Pendiente", "Pendiente"},
        {"comEstado", "Estado", QVariant(), "Pagado", "Pagado"},
        {"comEstado", "Estado", "Cobrado", "Pagado", "Pagado"},
        {"bdCampo21", "Cliente Tickets", 0, "0", "0"},
        {"bdCampo25", "Cliente Tarjeta", QVariant(), "", "0"},
        {"bdCampo22", "Caja Recibos", 12, "12", "12"},
        {"bdCampo29", "Carpeta Imagenes", QVariant(), "", ""},
        {"bdCampo0", "Importe minimo Fac", 3000, "3000", "3000"},
        {"chkContraseña", "Contraseña", "", "[ ]", ""},
    };
    const PaginaOpciones& p = pagina(kPaginaEmpresa);
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.columna, c.guardado.toString()).toStdString());
        // The column is set before the recordset is opened, so that the load reads this row's
        // value and not the one left by the previous row.
        fijarColumna(QString::fromUtf8(c.columna), c.guardado);
        dao::Recordset rs = fila();
        // The page mixes columns of the record with keys of the settings store. With the recordset
        // given, the controls tied to columns take their values from its current row.
        const ValoresOpciones valores = CargarOpciones(p, &rs);
        EXPECT_EQ(mostrado(*p.clave(QString::fromUtf8(c.control)), valores.at(QString::fromUtf8(c.control))),
                  QString::fromUtf8(c.muestra));
        ASSERT_EQ(ComprobarOpciones(p, valores), QString());
        GuardarOpciones(p, valores, &rs);
        // Closed before the column is read back, since columna() opens another recordset on the
        // same table.
        rs.Close();
        // FormatearValor brings the column types to one text for comparison: true gives "Si", the
        // number 12 gives "12", and a column without a value gives the empty text, the same as an
        // empty string does.
        EXPECT_EQ(FormatearValor(columna(QString::fromUtf8(c.columna))), QString::fromUtf8(c.escribe));
    }
}

TEST_F(PaginasOpciones, TheCompanyPasswordIsKeptUntouchedReplacedHashedOrRemovedAndNeverShown)
{
    const PaginaOpciones& p = pagina(kPaginaEmpresa);
    // Hashed once and put back before each case, so that every case starts from the same stored
    // password whatever the one before it did.
    const QString guardada = CifrarContrasena(QStringLiteral("antigua"));
    fijarColumna(QStringLiteral("Contraseña"), guardada);
    const struct {
        const char* nombre;
        bool marcado;
        std::optional<const char*> tecleada; // nothing: the box was not touched
        std::optional<const char*> abre;     // the password the stored value takes; nothing: none is stored
    } casos[] = {
        {"ticked, box untouched: the stored hash stays", true, std::nullopt, "antigua"},
        {"ticked, a new password typed", true, "nueva", "nueva"},
        {"ticked with an empty password typed: none", true, "", std::nullopt},
        {"unticked: none", false, std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fijarColumna(QStringLiteral("Contraseña"), guardada);
        dao::Recordset rs = fila();
        ValoresOpciones valores = CargarOpciones(p, &rs);
        // A reference into the map, so the edits below are part of what is saved. With a copy, the
        // save would see the password as untouched.
        ValorOpcion& v = valores.at(QStringLiteral("chkContraseña"));
        // The load reports that a password exists through these two flags alone. The stored hash
        // is not placed in the text, where it could be shown or saved again as if it were a typed
        // password.
        EXPECT_TRUE(v.marcado);
        EXPECT_TRUE(v.guardado);
        EXPECT_EQ(v.texto, QString()); // the box starts empty
        v.marcado = c.marcado;
        // The flag is what separates the first case from the third: in both the switch is ticked
        // and the text is empty, but an untouched box keeps the stored password and one left empty
        // by typing removes it. Setting the text without the flag would not describe a typed
        // password.
        if (c.tecleada) {
            v.texto = QString::fromUtf8(*c.tecleada);
            v.tecleado = true;
        }
        GuardarOpciones(p, valores, &rs);
        rs.Close();
        const QString almacenada = columna(QStringLiteral("Contraseña")).toString();
        // A column without a value and one with an empty text both become an empty QString here,
        // so either counts as no password.
        if (!c.abre) {
            EXPECT_EQ(almacenada, QString());
            continue;
        }
        EXPECT_TRUE(EsContrasenaCifrada(almacenada));
        // The stored value is tested by whether it accepts the expected password, not by comparing
        // hashes, so the same check serves the kept password and the newly typed one.
        EXPECT_TRUE(ContrasenaCorrecta(almacenada, QString::fromUtf8(*c.abre)));
        EXPECT_FALSE(almacenada.contains(QString::fromUtf8(*c.abre)));
    }
}

TEST_F(PaginasOpciones, TheSmsPasswordIsNeverShownKeptWhileUntouchedSealedWhenTypedAndSealedOnceReadInTheClear)
{
    const PaginaOpciones& p = pagina(kPaginaSms);
    // Stored in the clear by an earlier version: loading the page seals it.
    GuardarConfiguracion("Opciones", "ContraseñaSMS", "clave-antigua");
    // For this page the load is more than a read: it also rewrites the store when it finds the
    // password in the clear. The check for the seal below therefore comes before any save.
    ValoresOpciones valores = CargarOpciones(p, nullptr);
    EXPECT_TRUE(valores.at("bdCampo5").guardado);
    EXPECT_EQ(valores.at("bdCampo5").texto, QString());
    EXPECT_TRUE(EsSecretoSellado(LeerConfiguracion("Opciones", "ContraseñaSMS")));
    // The box has not been touched, so its empty text must not be taken for a new password.
    // Reading the secret afterwards proves both that it was kept and that the sealed form can
    // still be opened.
    GuardarOpciones(p, valores, nullptr);
    EXPECT_EQ(LeerSecreto("Opciones", "ContraseñaSMS"), "clave-antigua");

    valores.at("bdCampo5").texto = QStringLiteral("clave-nueva-7");
    // Text and flag go together, as for the company password. The same set of values is reused, so
    // this also covers a second save without loading the page again.
    valores.at("bdCampo5").tecleado = true;
    GuardarOpciones(p, valores, nullptr);
    EXPECT_EQ(LeerSecreto("Opciones", "ContraseñaSMS"), "clave-nueva-7");
    // Looks at the bytes of the settings file itself, because a read through the settings
    // functions would not show what is really on disk. Both passwords are plain ASCII, so a byte
    // search finds them if they were written as they are.
    QFile ajustes(FicheroConfiguracion());
    // Without this stop, a file that could not be opened would read as empty and the two searches
    // below would succeed without having examined anything.
    ASSERT_TRUE(ajustes.open(QIODevice::ReadOnly));
    const QByteArray texto = ajustes.readAll();
    EXPECT_FALSE(texto.contains("clave-nueva-7"));
    EXPECT_FALSE(texto.contains("clave-antigua"));

    // Nothing stored: the box has nothing to keep.
    BorrarConfiguracion("Opciones", "ContraseñaSMS");
    // With no password stored the flag is off, which is how the page tells "nothing to keep" from
    // a password that is there but not shown: the box is empty in both.
    EXPECT_FALSE(CargarOpciones(p, nullptr).at("bdCampo5").guardado);
}

TEST_F(PaginasOpciones, ValuesThatCannotBeStoredAreRefusedWithWhy)
{
    // The reason is a fragment of the message, in some rows the opening and in others only the
    // telling part. Empty boxes are taken because saving gives them their defaults. The row with
    // the end at "7:00" fails against the default start, 08:00, while "00:00" is accepted as an
    // end although its figure is lower. 2147483647 is the largest signed 32-bit integer.
    const struct {
        int pagina;
        const char* control;
        const char* texto;
        const char* motivo; // "" when taken
    } casos[] = {
        {kPaginaGeneral, "txtNumeroCopias", "abc", "El número de copias de seguridad a conservar debe ser un número entero de 1 a 999"},
        {kPaginaGeneral, "txtNumeroCopias", "0", "de 1 a 999: «0» no lo es."},
        {kPaginaGeneral, "txtNumeroCopias", "1000", "de 1 a 999"},
        {kPaginaGeneral, "txtNumeroCopias", "2,5", "de 1 a 999"},
        {kPaginaGeneral, "txtNumeroCopias", "999", ""},
        {kPaginaGeneral, "txtNumeroCopias", "", ""},
        {kPaginaRegion, "bdCampo11", "0", "El campo «Relación Principal - Secundaria» debe ser un número mayor que 0"},
        {kPaginaRegion, "bdCampo11", "-3", "mayor que 0"},
        {kPaginaRegion, "bdCampo11", "abc", "mayor que 0"},
        {kPaginaRegion, "bdCampo11", "", ""},
        {kPaginaRegion, "bdCampo11", "166,386", ""},
        {kPaginaRegion, "txtIntervalo", "0", "El intervalo de la agenda en minutos debe ser un número entero de 1 a 99"},
        {kPaginaRegion, "txtIntervalo", "", ""},
        {kPaginaRegion, "TxtHi0", "25:00", "La hora de inicio de la agenda «25:00» no es una hora válida"},
        {kPaginaRegion, "TxtHi0", "830", "no es una hora válida"},
        {kPaginaRegion, "TxtHi0", "8:30", ""},
        {kPaginaRegion, "TxtHi0", "", ""},
        {kPaginaRegion, "TxtHi1", "7:00", "La hora de inicio de la agenda (08:00) debe ser anterior a la de fin (07:00)."},
        {kPaginaRegion, "TxtHi1", "08:00", "debe ser anterior"},
        {kPaginaRegion, "TxtHi1", "00:00", ""},
        {kPaginaRegion, "TxtHi1", "22:00 h", "La hora de fin de la agenda «22:00 h» no es una hora válida"},
        {kPaginaEmpresa, "bdCampo0", "99999999999", "El campo «Importe mínimo para facturas» debe ser un número entero de 0 a 2147483647"},
        {kPaginaEmpresa, "bdCampo21", "12", ""},
        {kPaginaEmpresa, "bdCampo17", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 «%2»").arg(c.control, c.texto).toStdString());
        const PaginaOpciones& p = pagina(c.pagina);
        // Nothing is saved in this loop, so each row loads the same empty store and needs no
        // cleaning of its own. The rest of the page holds acceptable defaults, and a refusal can
        // only come from the text put in below.
        ValoresOpciones valores = CargarOpciones(p, nullptr);
        // The brackets add an entry when the load gave this control none, where at() would throw.
        valores[QString::fromUtf8(c.control)].texto = QString::fromUtf8(c.texto);
        const QString motivo = ComprobarOpciones(p, valores);
        // The accepted rows need their own branch: every text contains the empty text, so a search
        // for "" would succeed even when the value was refused.
        if (*c.motivo == '\0')
            EXPECT_EQ(motivo, QString());
        else
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
}

TEST_F(PaginasOpciones, TheDevicePagesShowTheirKeysByTheirRulesAndSavingWritesThemBack)
{
    // The prefix written is "[Windows]. ", 11 characters, and what follows it is the printer
    // entry: "[Windows]. Caja" shows "Caja". "[Windows]" alone has 9 characters and counts as a
    // direct connection, written as an empty text, while "[Windows]." has the 10 needed, shows no
    // entry and gains the final blank on saving. In the port lists the blank matters too: "COM 9"
    // is an entry, "COM9" is not and falls back to "LPT1".
    const std::vector<CasoAjuste> casos = {
        // The connection: "[Windows]" in its first 9 of at least 10 characters.
        {kPaginaImpresoraTickets, "comTicket1Controlador", std::nullopt, "[ ]", ""},
        {kPaginaImpresoraTickets, "comTicket1Controlador", "[Windows]", "[ ]", ""},
        {kPaginaImpresoraTickets, "comTicket1Controlador", "[Windows].", "[x] ", "[Windows]. "},
        {kPaginaImpresoraTickets, "comTicket1Controlador", "[Windows]. ", "[x] ", "[Windows]. "},
        {kPaginaImpresoraTickets, "comTicket1Controlador", "[Windows]. Caja en usb://EPSON", "[x] Caja en usb://EPSON",
         "[Windows]. Caja en usb://EPSON"},
        {kPaginaImpresoraTickets, "comTicket1Controlador", "[windows]. Caja", "[ ]", ""},
        {kPaginaCajon, "comCajonControlador", "[Programa]. /usr/bin/abrir", "[ ]", ""},
        {kPaginaCajon, "comCajonControlador", "[Windows]. Caja", "[x] Caja", "[Windows]. Caja"},
        // Lists of fixed entries: a stored text that names none shows the first.
        {kPaginaImpresoraTickets, "comTicketModelo", std::nullopt, "Epson TM-U200", "Epson TM-U200"},
        {kPaginaImpresoraTickets, "comTicketModelo", "Personalizado", "Personalizado", "Personalizado"},
        {kPaginaImpresoraTickets, "comTicketModelo", "[Windows]. Caja", "Epson TM-U200", "Epson TM-U200"},
        {kPaginaImpresoraTickets, "comTicketPuerto", std::nullopt, "LPT1", "LPT1"},
        {kPaginaImpresoraTickets, "comTicketPuerto", "COM 9", "COM 9", "COM 9"},
        {kPaginaImpresoraTickets, "comTicketPuerto", "COM9", "LPT1", "LPT1"},
        {kPaginaImpresoraTickets, "comImprimirTickets", std::nullopt, "Si", "Si"},
        {kPaginaImpresoraTickets, "comImprimirTickets", "Preguntar", "Preguntar", "Preguntar"},
        {kPaginaCajon, "comModelo", std::nullopt, "Impresora Epson", "Impresora Epson"},
        {kPaginaCajon, "comPuerto", "Impresora", "LPT1", "LPT1"},
        {kPaginaCajon, "comPuerto", "COM 4", "COM 4", "COM 4"},
        {kPaginaVisor, "comVisorModelo", std::nullopt, "Visor BPM 2 líneas", "Visor BPM 2 líneas"},
        {kPaginaVisor, "comVisorModelo", "Visor BPM 1 línea", "Visor BPM 1 línea", "Visor BPM 1 línea"},
        {kPaginaVisor, "comVisor", std::nullopt, "COM 1", "COM 1"},
        {kPaginaVisor, "comVisor", "LPT1", "COM 1", "COM 1"},
        // Switches: "Si" exactly, and "1" for the narrow closing prints.
        {kPaginaImpresoraTickets, "chkCodigosControlTicket1", "SI", "[ ]", "No"},
        {kPaginaImpresoraTickets, "chkImpre58", "Si", "[ ]", "0"},
        {kPaginaImpresoraTickets, "chkImpre58", "1", "[x]", "1"},
        {kPaginaImpresoraTickets, "chkTicketInmediato", "Si", "[x]", "Si"},
        {kPaginaCajon, "chkAbrirTickets", "si", "[ ]", "No"},
        {kPaginaVisor, "chkVisor", "Si", "[x]", "Si"},
        {kPaginaAutoCobro, "chkActivarControlPuerto", "SI", "[ ]", "No"},
        {kPaginaAutoCobro, "chkcashLogy", "Si", "[x]", "Si"},
        // Texts with their defaults; codes and composition as stored.
        {kPaginaImpresoraTickets, "bdCampo50", std::nullopt, "40", "40"},
        {kPaginaImpresoraTickets, "bdCampo54", std::nullopt, "N", "N"},
        {kPaginaImpresoraTickets, "bdCampo51", "19200", "19200", "19200"},
        {kPaginaImpresoraTickets, "bdCampo63", "27,33,01", "27,33,01", "27,33,01"},
        {kPaginaImpresoraTickets, "bdCampo57", std::nullopt, "", ""},
        {kPaginaCajon, "bdCampo40", std::nullopt, "", ""},
        {kPaginaCajon, "bdCampo42", std::nullopt, "1", "1"},
        {kPaginaVisor, "bdCampo33", std::nullopt, "8", "8"},
        {kPaginaVisor, "bdCampo73", std::nullopt, "", ""},
        {kPaginaAutoCobro, "bdCampo100", std::nullopt, "100", "100"},
        {kPaginaAutoCobro, "bdCampo45", std::nullopt, "127.0.0.1", "127.0.0.1"},
        {kPaginaAutoCobro, "bdCampo46", "9000", "9000", "9000"},
        {kPaginaAutoCobro, "bdCampo2", std::nullopt, "COM3", "COM3"},
        {kPaginaAutoCobro, "bdCampo12", std::nullopt, "12", "12"},
        {kPaginaAutoCobro, "bdCampo13", std::nullopt, "43", "43"},
    };
    comprobarAjustes(casos);
}

// Saving the four device pages of a fresh store writes every key of theirs,
// each with the value an absent key shows.
TEST_F(PaginasOpciones, AFreshStoreSavedAtOnceWritesEveryKeyOfTheDevicePages)
{
    // The four pages are saved before comparing, because their keys are spread over the same two
    // sections and each comparison takes a section whole.
    for (int n : {kPaginaImpresoraTickets, kPaginaCajon, kPaginaVisor, kPaginaAutoCobro})
        GuardarOpciones(pagina(n), CargarOpciones(pagina(n), nullptr), nullptr);
    // Capitals sort first here as well, which is why "PuertoCashGuard" stands before
    // "PuertocashLogy".
    EXPECT_EQ(seccion("Opciones"),
              (QStringList{"ActivarCashGuard=No", "ActivarCashLogy=No", "CRIdCashGuard=12", "CashierIdCashGuard=43",
                           "IpcashLogy=127.0.0.1", "PuertoCashGuard=COM3", "PuertocashLogy=8092"}));
    // Many keys end in "=": the control codes and the ticket's composition have no default, yet
    // saving writes them empty. A key added to a device page needs its line here too.
    EXPECT_EQ(seccion("OpcionesTPV"),
              (QStringList{"AbrirTickets=No", "ActivarBusquedaRazonSocial=No", "ActivarControlPuerto=No",
                           "ActivarVisor=No", "ConexionCajon=", "ConexionTicket1=", "DatosPuerto=8",
                           "FormatoImpresora1=", "ImprimirAplazados=No", "ImprimirTickets=Si", "ModeloCajon=Impresora Epson",
                           "ParadaPuerto=1", "ParidadPuerto=N", "PuertoCajon=LPT1", "PuertoVisor=COM 1",
                           "RetardoPuertoImpresion=100", "Texto=", "TicketActivaColor=", "TicketActivaGrande=",
                           "TicketActivaSubrayado=", "TicketCortePapel=", "TicketDatosPuerto=8", "TicketFinDatos=",
                           "TicketInicioDatos=", "TicketInmediato=No", "TicketModelo=Epson TM-U200",
                           "TicketNumeroColumnas=40", "TicketParadaPuerto=1", "TicketParidadPuerto=N",
                           "TicketPuerto=LPT1", "TicketQuitaColor=", "TicketQuitaGrande=", "TicketQuitaSubrayado=",
                           "TicketVelocidadPuerto=9600", "UsarCodigosControlCajon=No", "UsarCodigosControlTicket1=No",
                           "VelocidadPuerto=9600", "VisorBorrado=", "VisorCaracteresLinea=", "VisorDatosPuerto=8",
                           "VisorFinDatos=", "VisorInicioDatos=", "VisorJuegoCaracteres=", "VisorModelo=Visor BPM 2 líneas",
                           "VisorNumLineas=", "VisorParadaPuerto=1", "VisorParidadPuerto=N", "VisorPosicionar1=",
                           "VisorPosicionar2=", "VisorVelocidadPuerto=9600", "cierre58=0"}));
}

// Emptied boxes: serial fields and the machines' address, port and ids
// write their defaults; codes, composition and the pause write the empty
// text; a text of blanks is written unchanged.
TEST_F(PaginasOpciones, EmptiedDeviceBoxesWriteTheirDefaultsOrTheEmptyText)
{
    // An empty box and a box of blanks are different cases: the number of columns emptied writes
    // 40, but a single blank is a text of its own and is written as it stands.
    const struct {
        int pagina;
        const char* control;
        const char* texto;
        const char* escribe;
    } casos[] = {
        {kPaginaImpresoraTickets, "bdCampo50", "", "40"},     {kPaginaImpresoraTickets, "bdCampo51", "", "9600"},
        {kPaginaImpresoraTickets, "bdCampo52", "", "1"},      {kPaginaImpresoraTickets, "bdCampo53", "", "8"},
        {kPaginaImpresoraTickets, "bdCampo54", "", "N"},      {kPaginaImpresoraTickets, "bdCampo58", "", ""},
        {kPaginaCajon, "bdCampo41", "", "9600"},              {kPaginaCajon, "bdCampo44", "", "N"},
        {kPaginaCajon, "bdCampo40", "", ""},                  {kPaginaVisor, "bdCampo31", "", "9600"},
        {kPaginaVisor, "bdCampo38", "", ""},                  {kPaginaVisor, "bdCampo35", "", ""},
        {kPaginaAutoCobro, "bdCampo100", "", ""},             {kPaginaAutoCobro, "bdCampo45", "", "127.0.0.1"},
        {kPaginaAutoCobro, "bdCampo46", "", "8092"},          {kPaginaAutoCobro, "bdCampo2", "", "COM3"},
        {kPaginaAutoCobro, "bdCampo12", "", "12"},            {kPaginaAutoCobro, "bdCampo13", "", "43"},
        {kPaginaImpresoraTickets, "bdCampo50", " ", " "},     {kPaginaVisor, "bdCampo39", "  ", "  "},
    };
    for (const auto& c : casos) {
        const PaginaOpciones& p = pagina(c.pagina);
        const ClaveOpcion* clave = p.clave(QString::fromUtf8(c.control));
        ASSERT_NE(clave, nullptr) << c.control;
        SCOPED_TRACE(QStringLiteral("%1 «%2»").arg(clave->clave, c.texto).toStdString());
        limpiar();
        // A text that no row expects is stored first, so the result proves that the save wrote the
        // key. Without it, the rows expecting an empty text would pass even if nothing had been
        // written, because an absent key would look the same.
        GuardarConfiguracion(clave->seccion, clave->clave, QStringLiteral("77"));
        ValoresOpciones valores = CargarOpciones(p, nullptr);
        valores[clave->control].texto = QString::fromUtf8(c.texto);
        // Should the check refuse the emptied box, nothing is saved, the key still holds "77" and
        // the comparison below reports the row.
        if (ComprobarOpciones(p, valores).isEmpty())
            GuardarOpciones(p, valores, nullptr);
        EXPECT_EQ(LeerConfiguracion(clave->seccion, clave->clave), QString::fromUtf8(c.escribe));
    }
    // The empty pause shows 100 again at the next load.
    limpiar();
    // The key is stored empty here and not left absent, which is the state the save of an emptied
    // box leaves behind. Both states load as 100.
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("RetardoPuertoImpresion"), QString());
    EXPECT_EQ(CargarOpciones(pagina(kPaginaAutoCobro), nullptr).at(QStringLiteral("bdCampo100")).texto, "100");
}

TEST_F(PaginasOpciones, DeviceValuesThatTheDevicesCouldNotReadAreRefusedWithTheirCaption)
{
    // Code lists allow blanks around a number, as in " 29, 86 ,0", but no empty item, so "27,,1"
    // and a list ending in a comma are refused, as are 256 and -1 for being outside a byte. A
    // speed of one blank is refused although an empty one is taken, because only the empty box
    // stands for the default.
    const struct {
        int pagina;
        const char* control;
        const char* texto;
        const char* motivo; // "" when taken
    } casos[] = {
        {kPaginaImpresoraTickets, "bdCampo55", "27,64", ""},
        {kPaginaImpresoraTickets, "bdCampo63", "27,33,01", ""},
        {kPaginaImpresoraTickets, "bdCampo57", " 29, 86 ,0", ""},
        {kPaginaImpresoraTickets, "bdCampo57", "27;105",
         "El campo «Corte de Papel» debe ser una lista de códigos del 0 al 255 separados por comas (por ejemplo "
         "27,112,48): «27;105» no lo es."},
        {kPaginaImpresoraTickets, "bdCampo58", "27,256", "El campo «Activa Letra Grande» debe ser una lista"},
        {kPaginaImpresoraTickets, "bdCampo59", "27,,1", "El campo «Quita Letra Grande»"},
        {kPaginaImpresoraTickets, "bdCampo60", "ESC", "El campo «Activa Color»"},
        {kPaginaCajon, "bdCampo40", "27,112,-1", "El campo «Apertura»"},
        {kPaginaCajon, "bdCampo40", "0,0,0,0,0,0,0,0,0,0", ""},
        {kPaginaVisor, "bdCampo71", "73,55,", "El campo «Juego Caracteres»"},
        {kPaginaVisor, "bdCampo72", "80,49", ""},
        // Serial lines, read as the port reads them.
        {kPaginaImpresoraTickets, "bdCampo51", "96OO", "El campo «Velocidad» debe ser la velocidad del puerto en baudios"},
        {kPaginaImpresoraTickets, "bdCampo51", "0", "«Velocidad»"},
        {kPaginaImpresoraTickets, "bdCampo54", "X", "El campo «Paridad» debe ser N, E, O, M o S: «X» no lo es."},
        {kPaginaImpresoraTickets, "bdCampo54", "E", ""},
        {kPaginaImpresoraTickets, "bdCampo53", "9", "El campo «Datos» debe ser un número de bits de datos de 5 a 8"},
        {kPaginaImpresoraTickets, "bdCampo53", "7", ""},
        {kPaginaImpresoraTickets, "bdCampo52", "3", "El campo «Parada» debe ser 1, 1.5 o 2 bits de parada"},
        {kPaginaImpresoraTickets, "bdCampo52", "2", ""},
        {kPaginaCajon, "bdCampo44", "Q", "El campo «Paridad»"},
        {kPaginaCajon, "bdCampo41", " ", "El campo «Velocidad»"},
        {kPaginaVisor, "bdCampo31", "abc", "El campo «Velocidad»"},
        {kPaginaVisor, "bdCampo34", "S", ""},
        // The pause, the machine's address and port.
        {kPaginaAutoCobro, "bdCampo100", "1000",
         "El campo «Retardo Puerto de Impresión (milisegundos)» debe ser un número entero de 0 a 999"},
        {kPaginaAutoCobro, "bdCampo100", "abc", "de 0 a 999: «abc» no lo es."},
        {kPaginaAutoCobro, "bdCampo100", "0", ""},
        {kPaginaAutoCobro, "bdCampo45", "caja-1.salon.local", ""},
        {kPaginaAutoCobro, "bdCampo45", "192.168.1.20", ""},
        {kPaginaAutoCobro, "bdCampo45", "::1", ""},
        {kPaginaAutoCobro, "bdCampo45", "127.0.0.1; rm",
         "El campo «Dirección» debe ser el nombre o la dirección de un equipo (por ejemplo 127.0.0.1)"},
        {kPaginaAutoCobro, "bdCampo45", "mi caja", "El campo «Dirección»"},
        {kPaginaAutoCobro, "bdCampo46", "0", "El campo «Puerto» debe ser un número de puerto de 1 a 65535: «0» no lo es."},
        {kPaginaAutoCobro, "bdCampo46", "65536", "de 1 a 65535"},
        {kPaginaAutoCobro, "bdCampo46", "65535", ""},
        // The CashGuard fields take any text.
        {kPaginaAutoCobro, "bdCampo2", "/dev/ttyUSB0", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 «%2»").arg(c.control, c.texto).toStdString());
        const PaginaOpciones& p = pagina(c.pagina);
        // The page is loaded anew for each row, so a refused text from one row does not remain
        // among the values of the next and give its reason instead.
        ValoresOpciones valores = CargarOpciones(p, nullptr);
        valores[QString::fromUtf8(c.control)].texto = QString::fromUtf8(c.texto);
        const QString motivo = ComprobarOpciones(p, valores);
        // An accepted row demands an exactly empty reason, so it also fails if another control of
        // the page is refused.
        if (*c.motivo == '\0')
            EXPECT_EQ(motivo, QString());
        else
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
}

TEST_F(PaginasOpciones, TheCategoriesAreTheNinePagesInTheirOrder)
{
    QStringList categorias;
    for (const PaginaOpciones& p : brv::PaginasConfiguracion())
        categorias << p.categoria;
    // The order is more than display: pages are fetched by position through the kPagina constants,
    // so inserting or moving an entry requires those constants to move with it.
    EXPECT_EQ(categorias, (QStringList{"General", "Región / País", "Empresa", "Impresora Tickets 1", "Cajón Portamonedas",
                                       "Visor", "Cajón AutoCobro", "SMS", "Configuracion"}));
    EXPECT_EQ(PosicionCategoria("SMS"), kPaginaSms);
    // The name is looked up without regard to letter case, unlike the "Si" switches, where case
    // decides.
    EXPECT_EQ(PosicionCategoria("sms"), kPaginaSms);
    // An unknown name gives -1. In these tests pagina() takes a negative number for the list
    // headers, so this result has to be checked before it is used as a page number.
    EXPECT_EQ(PosicionCategoria("Otra"), -1);
}

} // namespace
