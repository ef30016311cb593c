/*
 * The support library's table of common symbols: the package's vocabulary (attribute, message,
 * type and parameter names), interned once so that selectors and attribute values can be
 * compared with a known word by pointer identity.
 *
 * Each field holds gensym() of its text. Fields are named s_TEXT; the texts that are not
 * identifiers are s_comma (","), s_empty (the empty text), s_buffer_tilde ("buffer~"),
 * s_dist_timesequal ("dist*="), and s_NAME_plusplus for "NAME++" (azim, dist, elev, x, y, z).
 * Letter case matters: s_g0 and s_G0 are two different fields.
 *
 * Read the table only through vortamax::_vortamax_common_symbols, after
 * vortamax::InitCommonSymbols() has run (the entry function does that before creating its class).
 */
#ifndef VORTAMAX_COMMONSYMBOLS_H
#define VORTAMAX_COMMONSYMBOLS_H

#include "ext.h"
#include "commonsyms.h"

/* 398 fields; the order is fixed (field position = index in the record). */
typedef struct _vortamax_common_symbols_table {
    /* 0 */
    t_symbol *s_active;
    t_symbol *s_add;
    t_symbol *s_air;
    t_symbol *s_annotation;
    t_symbol *s_anchor;
    t_symbol *s_angular;
    t_symbol *s_aperture;
    t_symbol *s_area;
    t_symbol *s_areas;
    t_symbol *s_attr_modified;
    t_symbol *s_autodrywet;
    t_symbol *s_autofrontback;
    t_symbol *s_axis;
    t_symbol *s_az;
    t_symbol *s_azim;
    t_symbol *s_azimuth;
    t_symbol *s_background;
    t_symbol *s_backgroundcolor;
    t_symbol *s_bang;
    t_symbol *s_barycenter;
    /* 20 */
    t_symbol *s_binaural;
    t_symbol *s_bitdepth;
    t_symbol *s_bgcolor;
    t_symbol *s_blocksize;
    t_symbol *s_bpatcher;
    t_symbol *s_bpc;
    t_symbol *s_bril;
    t_symbol *s_buffer;
    t_symbol *s_buffering;
    t_symbol *s_buffername;
    t_symbol *s_buffer_modified;
    t_symbol *s_buffersize;
    t_symbol *s_buffer_tilde; /* "buffer~" */
    t_symbol *s_bug;
    t_symbol *s_bypass;
    t_symbol *s_cascade;
    t_symbol *s_cascades;
    t_symbol *s_category;
    t_symbol *s_channel;
    t_symbol *s_cluster;
    /* 40 */
    t_symbol *s_clear;
    t_symbol *s_cm;
    t_symbol *s_color;
    t_symbol *s_colormap;
    t_symbol *s_column;
    t_symbol *s_comma; /* "," */
    t_symbol *s_count;
    t_symbol *s_crit;
    t_symbol *s_crossfadetime;
    t_symbol *s_cursor;
    t_symbol *s_cursorcolor;
    t_symbol *s_cutoff;
    t_symbol *s_curvecolor;
    t_symbol *s_dB;
    t_symbol *s_dblclick;
    t_symbol *s_decoding;
    t_symbol *s_default;
    t_symbol *s_deg;
    t_symbol *s_delay;
    t_symbol *s_delays;
    /* 60 */
    t_symbol *s_description;
    t_symbol *s_digest;
    t_symbol *s_direct;
    t_symbol *s_directeq;
    t_symbol *s_dirty;
    t_symbol *s_dist;
    t_symbol *s_distr;
    t_symbol *s_distance;
    t_symbol *s_dontreset;
    t_symbol *s_done;
    t_symbol *s_doppler;
    t_symbol *s_down;
    t_symbol *s_drywet;
    t_symbol *s_drop;
    t_symbol *s_dropmode;
    t_symbol *s_dsp_add64;
    t_symbol *s_dynamic;
    t_symbol *s_early;
    t_symbol *s_echodensity;
    t_symbol *s_empty; /* (empty text) */
    /* 80 */
    t_symbol *s_enabled;
    t_symbol *s_end;
    t_symbol *s_enumvals;
    t_symbol *s_error;
    t_symbol *s_face;
    t_symbol *s_fact;
    t_symbol *s_fadein;
    t_symbol *s_fadeout;
    t_symbol *s_false;
    t_symbol *s_fftsize;
    t_symbol *s_fh;
    t_symbol *s_filelist;
    t_symbol *s_filename;
    t_symbol *s_filesaved;
    t_symbol *s_filesize;
    t_symbol *s_filter;
    t_symbol *s_fir;
    t_symbol *s_fgcolor;
    t_symbol *s_fl;
    t_symbol *s_float;
    /* 100 */
    t_symbol *s_float64;
    t_symbol *s_folder;
    t_symbol *s_font;
    t_symbol *s_free;
    t_symbol *s_freq;
    t_symbol *s_freqs;
    t_symbol *s_format;
    t_symbol *s_front;
    t_symbol *s_frontback;
    t_symbol *s_frontal;
    t_symbol *s_fullpath;
    t_symbol *s_g0;
    t_symbol *s_G0;
    t_symbol *s_gh;
    t_symbol *s_Gh;
    t_symbol *s_gl;
    t_symbol *s_Gl;
    t_symbol *s_gm;
    t_symbol *s_Gm;
    t_symbol *s_gain;
    /* 120 */
    t_symbol *s_gains;
    t_symbol *s_getname;
    t_symbol *s_globalsymbol_binding;
    t_symbol *s_globalsymbol_unbinding;
    t_symbol *s_grids;
    t_symbol *s_gridcolor;
    t_symbol *s_groupref;
    t_symbol *s_header;
    t_symbol *s_heaviness;
    t_symbol *s_height;
    t_symbol *s_hidden;
    t_symbol *s_hint;
    t_symbol *s_ignoreclick;
    t_symbol *s_iir;
    t_symbol *s_irsaved;
    t_symbol *s_image;
    t_symbol *s_infinite;
    t_symbol *s_inputdelay;
    t_symbol *s_inputlevel;
    t_symbol *s_interpolationmode;
    /* 140 */
    t_symbol *s_interpolationtime;
    t_symbol *s_invisible;
    t_symbol *s_iterations;
    t_symbol *s_kemar;
    t_symbol *s_KEMAR;
    t_symbol *s_kurtosis;
    t_symbol *s_label;
    t_symbol *s_latency;
    t_symbol *s_length;
    t_symbol *s_level;
    t_symbol *s_levels;
    t_symbol *s_list;
    t_symbol *s_listener;
    t_symbol *s_liveness;
    t_symbol *s_locked;
    t_symbol *s_long;
    t_symbol *s_lookat;
    t_symbol *s_low;
    t_symbol *s_m;
    t_symbol *s_marker;
    /* 160 */
    t_symbol *s_markerspos;
    t_symbol *s_matrix;
    t_symbol *s_max;
    t_symbol *s_maxvalue;
    t_symbol *s_maxorder;
    t_symbol *s_min;
    t_symbol *s_minvalue;
    t_symbol *s_mode;
    t_symbol *s_mouse;
    t_symbol *s_mm;
    t_symbol *s_multipleoutlets;
    t_symbol *s_mute;
    t_symbol *s_name;
    t_symbol *s_namespace;
    t_symbol *s_nativewindow;
    t_symbol *s_nearfield;
    t_symbol *s_noise;
    t_symbol *s_none;
    t_symbol *s_norm;
    t_symbol *s_normalize;
    /* 180 */
    t_symbol *s_null;
    t_symbol *s_numanchors;
    t_symbol *s_numchannels;
    t_symbol *s_numcols;
    t_symbol *s_numdelays;
    t_symbol *s_numinputs;
    t_symbol *s_numinternals;
    t_symbol *s_numleds;
    t_symbol *s_nummarkers;
    t_symbol *s_numoutputs;
    t_symbol *s_numrows;
    t_symbol *s_numsources;
    t_symbol *s_numreverbs;
    t_symbol *s_numspeakers;
    t_symbol *s_offset;
    t_symbol *s_omni;
    t_symbol *s_options;
    t_symbol *s_order;
    t_symbol *s_orientation;
    t_symbol *s_output;
    /* 200 */
    t_symbol *s_outputlevel;
    t_symbol *s_overlap;
    t_symbol *s_oversampling;
    t_symbol *s_overwrite;
    t_symbol *s_panning;
    t_symbol *s_parallel;
    t_symbol *s_parameter_enable;
    t_symbol *s_params;
    t_symbol *s_patching_position;
    t_symbol *s_patching_rect;
    t_symbol *s_patching_size;
    t_symbol *s_patcherview;
    t_symbol *s_pause;
    t_symbol *s_peak;
    t_symbol *s_peakhold;
    t_symbol *s_peripheric;
    t_symbol *s_perform;
    t_symbol *s_phi;
    t_symbol *s_pitch;
    t_symbol *s_post;
    /* 220 */
    t_symbol *s_pres;
    t_symbol *s_presentation;
    t_symbol *s_presentation_position;
    t_symbol *s_presentation_rect;
    t_symbol *s_presentation_size;
    t_symbol *s_progress;
    t_symbol *s_Q;
    t_symbol *s_rad;
    t_symbol *s_radius;
    t_symbol *s_ramp;
    t_symbol *s_rate;
    t_symbol *s_recallpreset;
    t_symbol *s_rect;
    t_symbol *s_remove;
    t_symbol *s_renderer;
    t_symbol *s_reset;
    t_symbol *s_reverb;
    t_symbol *s_rms;
    t_symbol *s_robust;
    t_symbol *s_roll;
    /* 240 */
    t_symbol *s_rolloff;
    t_symbol *s_room;
    t_symbol *s_roomsize;
    t_symbol *s_route;
    t_symbol *s_row;
    t_symbol *s_rt10;
    t_symbol *s_rt20;
    t_symbol *s_rt30;
    t_symbol *s_samplerate;
    t_symbol *s_samples;
    t_symbol *s_selected;
    t_symbol *s_selection;
    t_symbol *s_selstart;
    t_symbol *s_selend;
    t_symbol *s_shape;
    t_symbol *s_showcursor;
    t_symbol *s_size;
    t_symbol *s_sizeinsamps;
    t_symbol *s_solo;
    t_symbol *s_soundspeed;
    /* 260 */
    t_symbol *s_source;
    t_symbol *s_sources;
    t_symbol *s_sourcecolor;
    t_symbol *s_lumonamespace;
    t_symbol *s_span;
    t_symbol *s_speaker;
    t_symbol *s_speakers;
    t_symbol *s_spread;
    t_symbol *s_spreadxyz;
    t_symbol *s_sr;
    t_symbol *s_standard;
    t_symbol *s_start;
    t_symbol *s_status;
    t_symbol *s_stereo;
    t_symbol *s_subgain;
    t_symbol *s_subtype;
    t_symbol *s_sum;
    t_symbol *s_symbol;
    t_symbol *s_tab;
    t_symbol *s_taps;
    /* 280 */
    t_symbol *s_thickness;
    t_symbol *s_threshold;
    t_symbol *s_times;
    t_symbol *s_tmax;
    t_symbol *s_tod;
    t_symbol *s_top;
    t_symbol *s_tr0;
    t_symbol *s_trl;
    t_symbol *s_trm;
    t_symbol *s_trh;
    t_symbol *s_trans2bin;
    t_symbol *s_trim;
    t_symbol *s_true;
    t_symbol *s_type;
    t_symbol *s_units;
    t_symbol *s_unwrap;
    t_symbol *s_varname;
    t_symbol *s_verbose;
    t_symbol *s_velocity;
    t_symbol *s_viewername;
    /* 300 */
    t_symbol *s_vzoom;
    t_symbol *s_warning;
    t_symbol *s_waveform;
    t_symbol *s_wclose;
    t_symbol *s_weights;
    t_symbol *s_wfs;
    t_symbol *s_width;
    t_symbol *s_window;
    t_symbol *s_windowmoveable;
    t_symbol *s_windowresizeable;
    t_symbol *s_windowsize;
    t_symbol *s_windowtitle;
    t_symbol *s_windowtopleft;
    t_symbol *s_x;
    t_symbol *s_xy;
    t_symbol *s_xyz;
    t_symbol *s_y;
    t_symbol *s_ymax;
    t_symbol *s_ymin;
    t_symbol *s_yaw;
    /* 320 */
    t_symbol *s_z;
    t_symbol *s_zoom;
    t_symbol *s_zoomfactor;
    t_symbol *s_zoomlock;
    t_symbol *s_ad;
    t_symbol *s_ade;
    t_symbol *s_ae;
    t_symbol *s_aed;
    t_symbol *s_azim_plusplus; /* "azim++" */
    t_symbol *s_dist_plusplus; /* "dist++" */
    t_symbol *s_dist_timesequal; /* "dist*=" */
    t_symbol *s_elev;
    t_symbol *s_elevation;
    t_symbol *s_elev_plusplus; /* "elev++" */
    t_symbol *s_lumo3;
    t_symbol *s_x_plusplus; /* "x++" */
    t_symbol *s_y_plusplus; /* "y++" */
    t_symbol *s_z_plusplus; /* "z++" */
    t_symbol *s_airfreq;
    t_symbol *s_cluster_distr;
    /* 340 */
    t_symbol *s_cluster_end;
    t_symbol *s_cluster_start;
    t_symbol *s_crossearselection;
    t_symbol *s_dbap;
    t_symbol *s_delayscorrection;
    t_symbol *s_distanceattenuation;
    t_symbol *s_early_distr;
    t_symbol *s_early_end;
    t_symbol *s_early_shape;
    t_symbol *s_early_start;
    t_symbol *s_early_width;
    t_symbol *s_env;
    t_symbol *s_hlshelf;
    t_symbol *s_panr;
    t_symbol *s_transaural;
    t_symbol *s_sourcespositions;
    t_symbol *s_speakerspositions;
    t_symbol *s_hrtffile;
    t_symbol *s_nearfieldhrtffile;
    t_symbol *s_nfcompensationfilters;
    /* 360 */
    t_symbol *s_warmth;
    t_symbol *s_prer;
    t_symbol *s_revp;
    t_symbol *s_gainscorrection;
    t_symbol *s_sourcemute;
    t_symbol *s_sourcesolo;
    t_symbol *s_pan_rev;
    t_symbol *s_modaldensity;
    t_symbol *s_vbap;
    t_symbol *s_vbap2d;
    t_symbol *s_hoa2d;
    t_symbol *s_hoa3d;
    t_symbol *s_nfchoa2d;
    t_symbol *s_nfchoa3d;
    t_symbol *s_orientationmode;
    t_symbol *s_reverb_start;
    t_symbol *s_roomairabsorption;
    t_symbol *s_roomairrolloff;
    t_symbol *s_numcascades;
    t_symbol *s_reverberance;
    /* 380 */
    t_symbol *s_listenerposition;
    t_symbol *s_listeneryaw;
    t_symbol *s_listenerpitch;
    t_symbol *s_listenerroll;
    t_symbol *s_transauralfile;
    t_symbol *s_showaperture;
    t_symbol *s_showcriteria;
    t_symbol *s_showviewer;
    t_symbol *s_speakerseq;
    t_symbol *s_speakerstimealignment;
    t_symbol *s_reverbid;
    t_symbol *s_rpy;
    t_symbol *s_outputfiltersfreq;
    t_symbol *s_outputfiltersQ;
    t_symbol *s_outputfiltersgain;
    t_symbol *s_outputfilterstype;
    t_symbol *s_sourceairabsorption;
    t_symbol *s_roomactive;
} t_vortamax_common_symbols_table;

namespace vortamax {

/* The library-wide table: null until InitCommonSymbols() has run, then constant. */
extern t_vortamax_common_symbols_table *_vortamax_common_symbols;

/* Fills the host's table (common_symbols_init) and the library's own, then publishes the latter
 * through _vortamax_common_symbols. Safe to call again: it interns the same texts, so the table
 * and the pointer stay as they were. */
void InitCommonSymbols();

/* Interns every text into the library's table and answers its address (it does not publish it). */
t_vortamax_common_symbols_table *vortamax_common_symbols_gettable();

} // namespace vortamax

#endif
