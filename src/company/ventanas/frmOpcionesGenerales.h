#pragma once
// "Configuración": the one window where the program's settings are edited,
// a category list beside a paged tab control whose tabs carry no captions
// (choosing a category shows its page): "General", "Región / País",
// "Empresa", "Impresora Tickets 1", "Cajón Portamonedas", "Visor", "Cajón
// AutoCobro", "SMS" and "Configuracion" (saved configurations). Each page's
// controls are made from its table of keys (company/PaginasOpciones.h) and
// loaded, checked and stored by the one binder; the window lays them out and
// adds the behaviour the tables cannot hold (lookups, searches, the agenda's
// lock, the password frame, the folder choosers, saved configurations).
//
// The menu's "&Configuración ..." opens a new window, modeless; the SMS
// window opens one modally with `modelo` = "SMS", which shows that page.
// The change mark is the enabled state of "guardar" (and "cancelar").
//
// Routine names: inicia_configuracion is also known as prepara_listas,
// recarga_configuracion as carga_configuracion and comprueba_cambios as
// comprobar_cambios; the window's load (Form_Load) is the constructor, its
// close request (Form_QueryUnload) closeEvent, its key handling
// (Form_KeyDown) teclaVentana. The company record is opened for each load and
// save instead of being held open while the window is.

#include "company/EnlaceOpciones.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace dao {
class Recordset;
}

namespace brv {

class ControlesOpciones;

class frmOpcionesGenerales : public QWidget {
    Q_OBJECT

public:
    explicit frmOpcionesGenerales(QWidget* padre = nullptr);
    ~frmOpcionesGenerales() override;

    // The category the window opens on ("SMS"); empty for the first page.
    QString modelo;

    // Frame.
    QToolBar* toolFichero = nullptr;
    QTreeWidget* lvCategorias = nullptr;
    QTabWidget* tabFichero = nullptr;
    QLabel* frameAyuda = nullptr;
    QPushButton* btnTeclado = nullptr;
    // The eight currency pictures, 16 by 16: picture n is entry n of imagenSecundaria.
    std::vector<QPixmap> listaimagenes;

    // Fields by their index; the rest of the page controls below.
    std::vector<QLineEdit*> bdCampo;      // 0 to 302, null where no field has the index
    std::vector<QLabel*> etiCampo;        // 0: "Configuración ..." (the list headers)
    std::vector<QLabel*> etiNombre;       // 21, 22, 23, 25: the names of the codes
    std::vector<QPushButton*> btnBuscar;  // 21, 22, 23, 25
    std::vector<QPushButton*> btnAbrir;   // 29: the pictures folder
    std::array<QTimer*, 24> timerBuscar{}; // 21, 22, 23
    std::array<QLineEdit*, 2> TxtHi{};    // the agenda's first and last hour
    QLineEdit* txtIntervalo = nullptr;
    QLineEdit* txtNumeroCopias = nullptr;
    QComboBox* cmbUsuarios = nullptr;
    // General.
    QCheckBox* chkCabecera = nullptr;
    QCheckBox* chkCopiasSeguridad = nullptr;
    QCheckBox* chkEnvioCorreoCierre = nullptr;
    QCheckBox* chkOcultarListado = nullptr;
    // Región / País.
    QCheckBox* chkRegional = nullptr;
    QComboBox* imagenSecundaria = nullptr;
    QGroupBox* Frame5 = nullptr;  // "Agenda"
    QCheckBox* Check1 = nullptr;  // "Aceptar": unlocks the agenda's hours
    QPushButton* cmdExaminar = nullptr;
    // Empresa.
    QComboBox* comMonedaPrincipal = nullptr;
    QComboBox* comEstado = nullptr;
    QCheckBox* chkDual = nullptr;
    QCheckBox* chkRiesgo = nullptr;
    QCheckBox* chkBeneficio = nullptr;
    QCheckBox* chkContraseña = nullptr;
    QCheckBox* ChkLeyEsp = nullptr;
    QGroupBox* FrmLeyesp = nullptr;
    QPushButton* cmdContra = nullptr;
    QGroupBox* frmCambioContra = nullptr;
    QLineEdit* txtContra1 = nullptr;
    QLineEdit* txtContra2 = nullptr;
    QLabel* etiContra2 = nullptr;
    QCheckBox* ChkMostrar = nullptr;
    QPushButton* CmdConfirmar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    // The three windows opened from "Región / País".
    QPushButton* cmd_log = nullptr;          // "Mostrar LOG": frmHistoricoLog
    QPushButton* cmdTransaciones = nullptr;  // "Log Transacciones": FrmHistoricoLey
    QPushButton* cMDFacturaElectro = nullptr; // "Configuración Factura Electronica": frmFacElectrCon
    // Impresora Tickets 1.
    QRadioButton* optTicket1Directo = nullptr;
    QRadioButton* optTicket1Windows = nullptr;
    QGroupBox* frameTicket1Controlador = nullptr;
    QComboBox* comTicket1Controlador = nullptr;
    QCheckBox* chkImpre58 = nullptr;
    QCheckBox* chkCodigosControlTicket1 = nullptr;
    QGroupBox* frameComTicket = nullptr;
    QComboBox* comTicketPuerto = nullptr;
    QGroupBox* frameTicket = nullptr;
    QComboBox* comTicketModelo = nullptr;
    QComboBox* comFormato1 = nullptr;
    QComboBox* comImprimirTickets = nullptr;
    QCheckBox* chkImprimirAplazados = nullptr;
    QCheckBox* chkTicketInmediato = nullptr;
    QPushButton* btnProbarImpresora = nullptr;
    // Cajón Portamonedas.
    QRadioButton* optCajonDirecto = nullptr;
    QRadioButton* optCajonWindows = nullptr;
    QGroupBox* frameCajonControlador = nullptr;
    QComboBox* comCajonControlador = nullptr;
    QCheckBox* chkCodigosControlCajon = nullptr;
    QGroupBox* frameComCajon = nullptr;
    QComboBox* comPuerto = nullptr;
    QGroupBox* frameCajon = nullptr;
    QComboBox* comModelo = nullptr;
    QCheckBox* chkAbrirTickets = nullptr;
    QPushButton* btnProbar = nullptr;
    // Visor.
    QCheckBox* chkVisor = nullptr;
    QComboBox* comVisorModelo = nullptr;
    QGroupBox* frameComVisor = nullptr;
    QComboBox* comVisor = nullptr;
    QGroupBox* frameVisor = nullptr;
    QGroupBox* frameComposicionVisor = nullptr; // "Composición del Visor "
    QPushButton* btnVisor = nullptr;
    // Cajón AutoCobro.
    QCheckBox* chkActivarControlPuerto = nullptr;
    QCheckBox* chkActivarBusquedaRazonSocial = nullptr;
    QGroupBox* frmcashLogy = nullptr;
    QCheckBox* chkcashLogy = nullptr;
    QPushButton* cmdConectarCashlogy = nullptr;
    QPushButton* cmdBackOfiicelogy = nullptr;
    QGroupBox* frmCashGuard = nullptr;
    QCheckBox* chkCashGuard = nullptr;
    // SMS.
    QPushButton* btnUsuarioContraseña = nullptr;
    // Configuracion.
    QListWidget* FileRegistro = nullptr;
    QPushButton* CmdGuardarConf = nullptr;
    QPushButton* CmdCargarConf = nullptr;
    QPushButton* CmdEliminarConf = nullptr;

    // The core.
    void inicia_configuracion();
    void recarga_configuracion();
    bool guarda_configuracion();
    // True when the user cancelled and the window stays open.
    bool comprueba_cambios();
    void marcar_cambio();
    bool Modificado() const;
    void carga_categorias();
    void cerrar_configuracion();
    // The saved configurations of the "cnfg" folder.
    void cargarRegistros();

    // Page loaders and savers.
    void carga_opciones_generales();
    void guarda_opciones_generales();
    void carga_region();
    void guarda_region();
    void carga_datos_empresa();
    void guarda_datos_empresa();
    void carga_sms();
    void guarda_sms();
    void carga_impresora_tickets();
    void guarda_impresora_tickets();
    void carga_cajon();
    void guarda_cajon();
    void carga_visor();
    void guarda_visor();
    void carga_opciones_tpv();
    void guarda_opciones_tpv();
    // Enables or disables, all with the one value, the ticket printer's port
    // frame with its list and serial fields and its codes frame with its
    // model list and code fields (not the width, the options or the printers).
    void habilita_puerto_ticket(bool habilitado);

    // Handlers.
    void on_toolFichero_buttonClicked(const QString& clave);
    void on_lvCategorias_itemClicked();
    void comMonedaPrincipal_Click();
    void chkContraseña_Click();
    void Check1_Click();
    void btnBuscar_Click(int indice);
    void btnAbrir_Click(int indice);
    void btnTeclado_Click();
    void cmdExaminar_Click();
    void etiCampo_Click(int indice);
    void btnUsuarioContraseña_Click();
    void cmdContra_Click();
    void ChkMostrar_Click();
    void CmdConfirmar_Click();
    void CmdCancelar_Click();
    void CmdGuardarConf_Click();
    void CmdCargarConf_Click();
    void CmdEliminarConf_Click();
    void timerBuscar_Timer(int indice);
    void cmd_log_Click();
    void cmdTransaciones_Click();
    void cMDFacturaElectro_Click();
    void comTicketModelo_Click();
    void comTicketPuerto_Click();
    void optTicket1Directo_Click();
    void optTicket1Windows_Click();
    void btnProbarImpresora_Click();
    void comModelo_Click();
    void comPuerto_Click();
    void optCajonDirecto_Click();
    void optCajonWindows_Click();
    void btnProbar_Click();
    void comVisorModelo_Click();
    void btnVisor_Click();
    void chkcashLogy_Click();
    void chkCashGuard_Click();
    void cmdConectarCashlogy_Click();
    void cmdBackOfiicelogy_Click();

    // The controls of a page, made from its table.
    ControlesOpciones& controles(int pagina) { return *controles_.at(size_t(pagina)); }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Resultado { Guardado, SinPermiso, Rechazado };
    Resultado guardar();
    bool teclaVentana(QKeyEvent* evento);
    void construirPaginas();
    QWidget* paginaGeneral();
    QWidget* paginaRegion();
    QWidget* paginaEmpresa();
    QWidget* paginaSms();
    QWidget* paginaConfiguraciones();
    QWidget* paginaImpresoraTickets();
    QWidget* paginaCajon();
    QWidget* paginaVisor();
    QWidget* paginaAutoCobro();
    // A device's connection: its two options, the groups they switch and
    // the port whose serial fields only a serial port enables.
    struct GruposConexion {
        QRadioButton* directo = nullptr;
        QRadioButton* windows = nullptr;
        std::vector<QWidget*> puerto;   // enabled with the direct option
        std::vector<QWidget*> impresora; // enabled with the printer option
        QCheckBox* codigos = nullptr;
        QComboBox* lista = nullptr;     // the port list
        std::vector<QWidget*> serie;    // the serial fields and their captions
    };
    GruposConexion conexionTicket() const;
    GruposConexion conexionCajon() const;
    void pasoConexion(const GruposConexion& g, QRadioButton* boton);
    void mostrarConexion(const GruposConexion& g);
    void pasoPuerto(const GruposConexion& g);
    void llenarImpresoras(QComboBox* lista);
    void maquinaCobro(QCheckBox* propia, QCheckBox* otra, QGroupBox* marcoOtra);
    // The test buttons' save: the right C153, the page's values checked,
    // then only that page stored. False, with the reason told, when not.
    bool guardarPaginaSola(int pagina);
    void abrirModal(QDialog& ventana);
    void mostrarPagina(int pagina);
    void cargarPagina(int pagina);
    void guardarPagina(int pagina);
    void campoEntra(int indice);
    void campoSale(int indice);
    void horaSale(int indice);
    void nombreDeCodigo(int indice);
    void cargarUsuarios();
    QString ficheroElegido() const;
    int indiceCampo(QObject* objeto) const;

    std::vector<std::unique_ptr<ControlesOpciones>> controles_;
    int ultimoCampo_ = -1;     // the bdCampo field that last lost the focus; -1: none yet
    bool cargaCompleta_ = false; // every page holds what is stored
    bool mostrada_ = false;
};

} // namespace brv
