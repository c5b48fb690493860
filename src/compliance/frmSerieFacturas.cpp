/*
 * Adds a document kind and a default mark to the generic record window VentanaFichero, which is
 * set up from DescripcionSerieFacturas. The two extra controls are built in crearControles, filled
 * from the record by leerExtra and written back by escribirExtra. Saving an existing series first
 * asks MotivoCambioSerie whether the change is allowed. When the series is marked default,
 * antesDeEscribir clears the mark on its kind before the record gets its own.
 */
#include "compliance/frmSerieFacturas.h"

#include "compliance/v10.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "schema/ClasesDocumento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace brv {

DescripcionFichero DescripcionSerieFacturas()
{
    DescripcionFichero d;
    d.tabla = kTablaSeries;
    d.titulo = QStringLiteral("Serie Facturación");
    d.nombreVentana = QStringLiteral("frmSerieFacturas");
    d.areaPermiso = QStringLiteral("C9");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("serie"), Genero::Femenino);
    d.preguntaGuardar = QStringLiteral("La Serie actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // Position 0 must stay the series code, since comprobarAntesDeGuardar reads it with
    // textoCampo(0). The label of the kind takes etiCampo[2], after these two.
    d.campos = {{0, QStringLiteral("SerieE"), QStringLiteral("Serie:"), 6, true},
                {1, QStringLiteral("Descripcion"), QStringLiteral("Nombre:"), 40, true}};
    d.columnas = {{QStringLiteral("Serie"), QStringLiteral("SerieE"), 1000},
                  {QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), 1900}};
    d.pestanas = {QStringLiteral("Serie")};
    d.codigoNumerico = false;
    d.claveMayusculas = true;
    return d;
}

frmSerieFacturas::frmSerieFacturas(QWidget* padre) : VentanaFichero(DescripcionSerieFacturas(), padre)
{
    setObjectName(QStringLiteral("frmSerieFacturas"));
    // Called from this constructor because virtual calls made while the base is being built would
    // not reach the overrides of this class.
    cargar();
}

void frmSerieFacturas::crearControles()
{
    QGridLayout* r = rejilla();
    const int fila = filaLibre();
    etiCampo[2] = new QLabel(QStringLiteral("Documento:"), r->parentWidget());
    CmbDocumento = new QComboBox(r->parentWidget());
    CmbDocumento->setObjectName(QStringLiteral("CmbDocumento"));
    // The kinds a series can number, and nothing typed.
    CmbDocumento->setEditable(false);
    CmbDocumento->addItems(ClasesConSerieEmision());
    CmbDocumento->setMinimumHeight(32);
    etiCampo[2]->setBuddy(CmbDocumento);
    r->addWidget(etiCampo[2], fila, 0);
    r->addWidget(CmbDocumento, fila, 1);
    chkPredeterminada = new QCheckBox(QStringLiteral("Serie Predeterminada"), r->parentWidget());
    chkPredeterminada->setObjectName(QStringLiteral("chkPredeterminada"));
    chkPredeterminada->setMinimumHeight(32);
    r->addWidget(chkPredeterminada, fila + 1, 1);
    // This signal also fires when code changes the selection, so alCambiar can run while leerExtra
    // loads a record.
    connect(CmbDocumento, &QComboBox::currentTextChanged, this, [this] { alCambiar(); });
    // Unlike toggled, clicked stays silent on setChecked, so only the user's own click counts as a
    // change here.
    connect(chkPredeterminada, &QCheckBox::clicked, this, [this] { alCambiar(); });
}

void frmSerieFacturas::leerExtra(const dao::Recordset& rs)
{
    const QString documento = rs(QStringLiteral("Documento")).toString();
    // A kind stored before the list was fixed is still shown as stored.
    if (CmbDocumento->findText(documento) < 0)
        CmbDocumento->addItem(documento);
    // On a list that cannot be edited, setCurrentText does nothing when the text is missing, so
    // the item has to be added first. An added kind goes last and stays for later records, which
    // leaves index 0 unchanged for valoresPorDefecto.
    CmbDocumento->setCurrentText(documento);
    chkPredeterminada->setChecked(rs(QStringLiteral("Predeterminada")).toBool());
}

void frmSerieFacturas::habilitarExtra(bool activo)
{
    CmbDocumento->setEnabled(activo);
    chkPredeterminada->setEnabled(activo);
}

void frmSerieFacturas::valoresPorDefecto()
{
    // A new series starts on the first kind; the default box keeps its state.
    CmbDocumento->setCurrentIndex(0);
}

bool frmSerieFacturas::comprobarAntesDeGuardar()
{
    // A new series skips the check, which is about changes to a stored one.
    if (EnAlta())
        return true;
    QString motivo;
    try {
        // Compares against what the window shows now, before anything is written. An empty reason
        // means the change may go ahead; an exception is shown and stops the save.
        motivo = MotivoCambioSerie(BaseDatosEmpresaAbierta, textoCampo(0), CmbDocumento->currentText(),
                                   chkPredeterminada->isChecked());
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    if (motivo.isEmpty())
        return true;
    Mensaje(motivo, Botones::Aceptar, Icono::Informacion, descripcion().titulo);
    return false;
}

// Has to run before escribirExtra sets the mark: the UPDATE covers every series of the kind, so
// run afterwards it would also clear the one just marked. With the box unticked the other series
// keep their marks.
void frmSerieFacturas::antesDeEscribir(dao::Database& bd)
{
    if (chkPredeterminada->isChecked())
        bd.Execute(QStringLiteral("UPDATE [SeriesFacturacion] SET [Predeterminada] = False WHERE [Documento] = ?"),
                   {CmbDocumento->currentText()});
}

void frmSerieFacturas::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Documento"), CmbDocumento->currentText());
    rs.setValue(QStringLiteral("Predeterminada"), chkPredeterminada->isChecked());
}

QString frmSerieFacturas::motivoNoEliminar(const QVariant& clave)
{
    return MotivoSerieNoEliminable(BaseDatosEmpresaAbierta, clave.toString());
}

} // namespace brv
