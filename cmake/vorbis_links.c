/* The headers of each link and the links of a seekable stream, mended so that
   what a file holds does not grow with its links' set-ups or comments.

   - A link's headers are read page by page: the identification and setup
     headers are assembled, the comment header is read through and only its
     first bytes are kept, so a comment of any size (cover art) costs no memory;
     the decoder is given an empty comment in its place.
   - The links are found one after the other from the first, whose headers the
     caller has read: the end of each by bisection, the headers of the next read
     where it ends. The tables grow as links are found, so the search takes
     memory, not stack, for each link.
   - Of each link only its identification fields are kept with the tables, and
     what its set-up costs (ov_link_cost). Its set-up is read again from the file
     when the link is decoded (_load_setup) and freed when another link's is
     built; a link whose headers are those of the link decoded before takes that
     link's built set-up over, so a chain of one encoder's tunes builds it once.

   Where an open fails, ov_refusal tells which link and why. */

static __thread int refusal_kind;
static __thread long refusal_link;
static __thread long reading_link;  /* whose headers are read */

void ov_refusal(int *kind,long *link){
  *kind=refusal_kind;
  *link=refusal_link;
}

static void _refuse(int kind){
  if(!refusal_kind){
    refusal_kind=kind;
    refusal_link=reading_link;
  }
}

/* The setup header that went beyond a bound of info.c, set there. */
extern __thread int vorbis_setup_bound;

static void _fnv(ogg_uint64_t *key,const unsigned char *p,long n){
  long i;
  for(i=0;i<n;i++){
    *key^=p[i];
    *key*=1099511628211ULL;
  }
}

/* A header packet as it is assembled from its pages. */
typedef struct {
  unsigned char *data;
  long bytes;
  long size;
} header_bytes;

static int _append_header(header_bytes *h,const unsigned char *p,long n,long bound){
  if(n>bound-h->bytes)return 0;
  if(h->bytes+n>h->size){
    long size=h->size?h->size*2:4096;
    void *q;
    while(size<h->bytes+n)size*=2;
    if(!(q=_ogg_realloc(h->data,size)))return 0;
    h->data=q;
    h->size=size;
  }
  memcpy(h->data+h->bytes,p,n);
  h->bytes+=n;
  return 1;
}

/* Gives the decoder one header packet. */
static int _header_in(vorbis_info *vi,vorbis_comment *vc,unsigned char *p,long n,int number){
  ogg_packet op;
  memset(&op,0,sizeof(op));
  op.packet=p;
  op.bytes=n;
  op.b_o_s=number==0;
  op.packetno=number;
  return vorbis_synthesis_headerin(vi,vc,&op);
}

/* Reads the three headers of the Vorbis stream whose pages come next, as the
   original did (the serial numbers of the link's first pages into the list, the
   stream's state left with the audio packets of the page where the setup header
   ends, vf->offset after that page), with the comment header skipped. The key of
   the identification and setup headers goes to vf->header_key. Headers whose key
   is that of 'same' (the link before, with its set-up) take its set-up over
   unread. */
static int _read_headers(OggVorbis_File *vf,vorbis_info *vi,vorbis_comment *vc,
                         long **serialno_list, int *serialno_n,
                         ogg_page *og_ptr,vorbis_info *same){
  static unsigned char empty_comment[]={3,'v','o','r','b','i','s',0,0,0,0,0,0,0,0,1};
  ogg_page og;
  header_bytes id={0},setup={0};
  unsigned char comment_start[7];
  long comment_bytes=0;
  int packet=0;          /* the header being assembled */
  int partial=0;         /* its bytes began on an earlier page */
  long serialno=-1;
  long pageno=-1;
  int ret=OV_EBADHEADER;
  int bos=1;             /* still among the link's first pages */
  ogg_uint64_t key=14695981039346656037ULL;

  if(!og_ptr){
    ogg_int64_t llret=_get_next_page(vf,&og,CHUNKSIZE);
    if(llret==OV_EREAD)return(OV_EREAD);
    if(llret<0)return(OV_ENOTVORBIS);
    og_ptr=&og;
  }

  vorbis_info_init(vi);
  vorbis_comment_init(vc);
  vf->ready_state=OPENED;

  for(;;){
    int page_bos=ogg_page_bos(og_ptr);
    if(page_bos){
      if(!bos){
        ret=OV_EBADHEADER;
        goto bail_header;
      }
      if(serialno_list){
        if(_lookup_page_serialno(og_ptr,*serialno_list,*serialno_n)){
          ret=OV_EBADHEADER;
          goto bail_header;
        }
        _add_serialno(og_ptr,serialno_list,serialno_n);
        if(*serialno_n>@VORBIS_MAX_STREAMS@){
          _refuse(OV_REFUSED_STREAMS);
          ret=OV_EBADHEADER;
          goto bail_header;
        }
      }
      /* the first stream whose first packet is a Vorbis identification header */
      if(serialno<0 && og_ptr->body_len>=7 && og_ptr->header_len>27 &&
         og_ptr->header[27]<255 && og_ptr->body[0]==1 && !memcmp(og_ptr->body+1,"vorbis",6))
        serialno=ogg_page_serialno(og_ptr);
    }else
      bos=0;

    if(serialno>=0 && ogg_page_serialno(og_ptr)==serialno){
      int segments=og_ptr->header[26];
      long at=0;
      int last_end=0;    /* headers that end on this page */
      int s;
      if(pageno>=0 && ogg_page_pageno(og_ptr)!=pageno+1)goto bail_header;
      pageno=ogg_page_pageno(og_ptr);
      if(ogg_page_continued(og_ptr)!=partial)goto bail_header;
      for(s=0;s<segments && packet<3;s++){
        long n=og_ptr->header[27+s];
        if(at+n>og_ptr->body_len)goto bail_header;
        if(packet==0){
          if(!_append_header(&id,og_ptr->body+at,n,255))goto bail_header;
        }else if(packet==1){
          long k;
          for(k=0;k<n && comment_bytes+k<7;k++)comment_start[comment_bytes+k]=og_ptr->body[at+k];
          comment_bytes+=n;
        }else if(!_append_header(&setup,og_ptr->body+at,n,@OGG_MAX_STREAM_BYTES@))
          goto bail_header;
        at+=n;
        partial=n==255;
        if(!partial){
          packet++;
          last_end++;
        }
      }
      if(packet==3){
        /* the stream goes on from this page, without the headers on it */
        ogg_packet op;
        int k;
        ogg_stream_reset_serialno(&vf->os,serialno);
        if(ogg_stream_pagein(&vf->os,og_ptr))goto bail_header;
        for(k=last_end-ogg_page_continued(og_ptr);k>0;k--)
          if(ogg_stream_packetout(&vf->os,&op)<=0)goto bail_header;
        break;
      }
    }

    {
      ogg_int64_t llret=_get_next_page(vf,og_ptr,CHUNKSIZE);
      if(llret==OV_EREAD){
        ret=OV_EREAD;
        goto bail_header;
      }
      if(llret<0){
        ret=serialno<0?OV_ENOTVORBIS:OV_EBADHEADER;
        goto bail_header;
      }
    }
  }

  _fnv(&key,id.data,id.bytes);
  _fnv(&key,setup.data,setup.bytes);
  vorbis_setup_bound=0;
  if(same && same->codec_setup && key==vf->header_key && comment_bytes>=7 && comment_start[0]==3 &&
     !memcmp(comment_start+1,"vorbis",6)){
    vorbis_info_clear(vi);
    *vi=*same;
    same->codec_setup=NULL;
  }else if(comment_bytes<7 || comment_start[0]!=3 || memcmp(comment_start+1,"vorbis",6) ||
     _header_in(vi,vc,id.data,id.bytes,0) ||
     _header_in(vi,vc,empty_comment,sizeof(empty_comment),1) ||
     _header_in(vi,vc,setup.data,setup.bytes,2)){
    if(vorbis_setup_bound)_refuse(OV_REFUSED_SETUP);
    ret=OV_EBADHEADER;
    goto bail_header;
  }
  vf->header_key=key;
  vf->ready_state=STREAMSET;
  _ogg_free(id.data);
  _ogg_free(setup.data);
  return 0;

 bail_header:
  _ogg_free(id.data);
  _ogg_free(setup.data);
  vorbis_info_clear(vi);
  vorbis_comment_clear(vc);
  vf->ready_state=OPENED;
  return ret;
}

static int _fetch_headers(OggVorbis_File *vf,vorbis_info *vi,vorbis_comment *vc,
                          long **serialno_list, int *serialno_n,
                          ogg_page *og_ptr){
  return _read_headers(vf,vi,vc,serialno_list,serialno_n,og_ptr,NULL);
}

/* Starting from current cursor position, get initial PCM offset of
   next page.  Consumes the page in the process without decoding
   audio, however this is only called during stream parsing upon
   seekable open. */
static ogg_int64_t _initial_pcmoffset(OggVorbis_File *vf, vorbis_info *vi){
  ogg_page    og;
  ogg_int64_t accumulated=0;
  long        lastblock=-1;
  int         result;
  int         serialno = vf->os.serialno;

  while(1){
    ogg_packet op;
    if(_get_next_page(vf,&og,-1)<0)
      break; /* should not be possible unless the file is truncated/mangled */

    if(ogg_page_bos(&og)) break;
    if(ogg_page_serialno(&og)!=serialno) continue;

    /* count blocksizes of all frames in the page */
    ogg_stream_pagein(&vf->os,&og);
    while((result=ogg_stream_packetout(&vf->os,&op))){
      if(result>0){ /* ignore holes */
        long thisblock=vorbis_packet_blocksize(vi,&op);
        if(thisblock>=0){
          if(lastblock!=-1)
            accumulated+=(lastblock+thisblock)>>2;
          lastblock=thisblock;
        }
      }
    }

    if(ogg_page_granulepos(&og)!=-1){
      /* pcm offset of last packet on the first audio page */
      accumulated= ogg_page_granulepos(&og)-accumulated;
      break;
    }
  }

  /* less than zero?  Either a corrupt file or a stream with samples
     trimmed off the beginning, a normal occurrence; in both cases set
     the offset to zero */
  if(accumulated<0)accumulated=0;

  return accumulated;
}

/* The set-up of a link freed, its identification fields kept. */
static void _free_setup(vorbis_info *vi){
  vorbis_info keep=*vi;
  vorbis_info_clear(vi);
  keep.codec_setup=NULL;
  *vi=keep;
}

/* What a link's set-up costs to build and to decode with. */
static void _note_link(OggVorbis_File *vf,long link){
  codec_setup_info *ci=vf->vi[link].codec_setup;
  ov_link_cost *c=vf->link_costs+link;
  int i;
  memset(c,0,sizeof(*c));
  c->key=vf->header_key;
  c->blocksize0=ci->blocksizes[0];
  for(i=0;i<ci->books;i++){
    static_codebook *b=ci->book_param[i];
    if(b){
      c->book_entries+=b->entries;
      c->book_values+=b->entries*b->dim;
    }
  }
  for(i=0;i<ci->residues;i++){
    vorbis_info_residue0 *r=ci->residue_param[i];
    if(r)c->map_values+=(long)r->partvals*(ci->book_param[r->groupbook]->dim+1);  /* a row's start too */
  }
  for(i=0;i<ci->floors;i++)
    if(ci->floor_type[i]==0){
      vorbis_info_floor0 *f=ci->floor_param[i];
      if(f->order>c->floor0_order)c->floor0_order=f->order;
    }
}

/* Makes room in the link tables for 'links' links; 0 when memory is short. */
static int _grow_links(OggVorbis_File *vf,ogg_int64_t **offsets,long **serialnos,
                       ogg_int64_t **dataoffsets,ogg_int64_t **pcmlengths,
                       long *size,long links){
  long n=*size*2;
  void *p;
  if(links<=*size)return 1;
  if(n<links)n=links;
  if(!(p=_ogg_realloc(*offsets,(n+1)*sizeof(**offsets))))return 0;
  *offsets=p;
  if(!(p=_ogg_realloc(*serialnos,n*sizeof(**serialnos))))return 0;
  *serialnos=p;
  if(!(p=_ogg_realloc(*dataoffsets,n*sizeof(**dataoffsets))))return 0;
  *dataoffsets=p;
  if(!(p=_ogg_realloc(*pcmlengths,2*n*sizeof(**pcmlengths))))return 0;
  *pcmlengths=p;
  if(!(p=_ogg_realloc(vf->vi,n*sizeof(*vf->vi))))return 0;
  vf->vi=p;
  if(!(p=_ogg_realloc(vf->vc,n*sizeof(*vf->vc))))return 0;
  vf->vc=p;
  if(!(p=_ogg_realloc(vf->link_costs,n*sizeof(*vf->link_costs))))return 0;
  vf->link_costs=p;
  *size=n;
  return 1;
}

static int _bisect_forward_serialno(OggVorbis_File *vf,
                                    ogg_int64_t begin,
                                    ogg_int64_t searched,
                                    ogg_int64_t end,
                                    ogg_int64_t endgran,
                                    int endserial,
                                    long *currentno_list,
                                    int  currentnos,
                                    long m){
  ogg_int64_t *offsets=NULL,*dataoffsets=NULL,*pcmlengths=NULL;
  long *serialnos=NULL;
  long *own_list=NULL;  /* the serial numbers of link m from the second link on */
  long size=0;
  ogg_int64_t pcmoffset=0;  /* of link m */
  int ret=OV_EBADHEADER;

  if(!_grow_links(vf,&offsets,&serialnos,&dataoffsets,&pcmlengths,&size,1)){
    _ogg_free(offsets);
    _ogg_free(serialnos);
    _ogg_free(dataoffsets);
    _ogg_free(pcmlengths);
    return(OV_EFAULT);
  }
  _note_link(vf,0);

  for(;;){
    ogg_int64_t endsearched=end;
    ogg_int64_t next=end;
    ogg_int64_t searchgran=-1;
    ogg_int64_t last;
    ogg_page og;
    int serialno=vf->os.serialno;
    int testserial=serialno+1;
    vorbis_info vi;
    vorbis_comment vc;
    long *next_serialno_list=NULL;
    int next_serialnos=0;

    ret=0;
    if(!_grow_links(vf,&offsets,&serialnos,&dataoffsets,&pcmlengths,&size,m+2)){
      ret=OV_EFAULT;
      break;
    }

    /* Is the last page in our list of current serialnumbers? Then link m is the
       last: find the last vorbis page of its first vorbis stream. */
    if(_lookup_serialno(endserial,currentno_list,currentnos)){
      searched=end;
      while(endserial != serialno){
        endserial = serialno;
        searched=_get_prev_page_serial(vf,searched,currentno_list,currentnos,&endserial,&endgran);
      }
      offsets[m]=begin;
      offsets[m+1]=end;
      pcmlengths[m*2+1]=(endgran<0?0:endgran);
      if(m>0){
        pcmlengths[m*2+1]-=pcmoffset;
        if(pcmlengths[m*2+1]<0)pcmlengths[m*2+1]=0;
      }
      _free_setup(vf->vi+m);
      if(own_list)_ogg_free(own_list);
      if(vf->offsets)_ogg_free(vf->offsets);
      if(vf->serialnos)_ogg_free(vf->serialnos);
      if(vf->dataoffsets)_ogg_free(vf->dataoffsets);
      if(vf->pcmlengths)_ogg_free(vf->pcmlengths);
      vf->links=m+1;
      vf->offsets=offsets;
      vf->serialnos=serialnos;
      vf->dataoffsets=dataoffsets;
      vf->pcmlengths=pcmlengths;
      return(0);
    }

    if(m+2>@VORBIS_MAX_LINKS@){
      reading_link=m+1;
      _refuse(OV_REFUSED_LINKS);
      ret=OV_EBADHEADER;
      break;
    }

    /* Several links: find where the stream that begins link m ends. The below
       guards against garbage seperating the last and first pages of two links. */
    while(searched<endsearched){
      ogg_int64_t bisect;

      if(endsearched-searched<CHUNKSIZE){
        bisect=searched;
      }else{
        bisect=(searched+endsearched)/2;
      }

      if((ret=_seek_helper(vf,bisect)))break;

      last=_get_next_page(vf,&og,-1);
      if(last==OV_EREAD){
        ret=OV_EREAD;
        break;
      }
      if(last<0 || !_lookup_page_serialno(&og,currentno_list,currentnos)){
        endsearched=bisect;
        if(last>=0)next=last;
      }else{
        searched=vf->offset;
      }
    }
    if(ret)break;

    /* for the time being, fetch end PCM offset the simple way */
    searched = next;
    while(testserial != serialno){
      testserial = serialno;
      searched = _get_prev_page_serial(vf,searched,currentno_list,currentnos,&testserial,&searchgran);
    }
    pcmlengths[m*2+1]=searchgran;
    if(m>0){
      pcmlengths[m*2+1]-=pcmoffset;
      if(pcmlengths[m*2+1]<0)pcmlengths[m*2+1]=0;
    }

    if((ret=_seek_helper(vf,next)))break;
    reading_link=m+1;
    if((ret=_read_headers(vf,&vi,&vc,&next_serialno_list,&next_serialnos,NULL,vf->vi+m))){
      if(next_serialno_list)_ogg_free(next_serialno_list);
      _refuse(OV_REFUSED_HEADERS);
      break;
    }
    vf->vi[m+1]=vi;
    vf->vc[m+1]=vc;
    vf->links=m+2;
    if(own_list)_ogg_free(own_list);
    own_list=currentno_list=next_serialno_list;
    currentnos=next_serialnos;
    offsets[m+1]=next;
    serialnos[m+1]=vf->os.serialno;
    dataoffsets[m+1]=vf->offset;

    /* this will consume a page, however the next bisection always
       starts with a raw seek */
    pcmoffset=_initial_pcmoffset(vf,vf->vi+m+1);
    pcmlengths[m*2+2]=pcmoffset;
    _note_link(vf,m+1);
    _free_setup(vf->vi+m);

    begin=next;
    searched=vf->offset;
    m++;
  }

  if(own_list)_ogg_free(own_list);
  _ogg_free(offsets);
  _ogg_free(serialnos);
  _ogg_free(dataoffsets);
  _ogg_free(pcmlengths);
  return(ret);
}

/* Each link's samples before it, for the positions of its pages. */
static void _sum_links(OggVorbis_File *vf){
  ogg_int64_t sum=0;
  int i;
  for(i=0;i<vf->links;i++){
    vf->link_costs[i].pcm_before=sum;
    sum+=vf->pcmlengths[i*2+1];
  }
}

/* The link's set-up read again from its headers in the file, where the reading
   goes on afterwards as before; 0 when it is there. */
static int _load_setup(OggVorbis_File *vf,long link){
  ogg_int64_t at=vf->offset;
  ogg_stream_state os=vf->os;
  int state=vf->ready_state;
  vorbis_info vi;
  vorbis_comment vc;
  int ret;
  if(vf->vi[link].codec_setup)return 0;
  if(!vf->seekable)return OV_EFAULT;
  /* one set-up read for a seek at a time, besides the decoder's */
  if(vf->loaded_link && vf->vi+vf->loaded_link-1!=vf->vd.vi)_free_setup(vf->vi+vf->loaded_link-1);
  vf->loaded_link=0;
  /* the header reader leaves its state in vf->os, whose own is kept */
  ogg_stream_init(&vf->os,-1);
  ret=_seek_helper(vf,vf->offsets[link]);
  if(!ret)ret=_fetch_headers(vf,&vi,&vc,NULL,NULL,NULL);
  ogg_stream_clear(&vf->os);
  vf->os=os;
  vf->ready_state=state;
  if(_seek_helper(vf,at)){
    if(!ret){
      vorbis_info_clear(&vi);
      vorbis_comment_clear(&vc);
    }
    return OV_EREAD;
  }
  if(ret)return ret;
  vorbis_comment_clear(&vc);
  if(vf->header_key!=vf->link_costs[link].key || vi.channels!=vf->vi[link].channels ||
     vi.rate!=vf->vi[link].rate){
    vorbis_info_clear(&vi);
    return OV_EBADLINK;  /* the file changed */
  }
  vf->vi[link].codec_setup=vi.codec_setup;
  vf->loaded_link=link+1;
  return 0;
}

/* The link whose bytes hold the page that ends at vf->offset, when the page is
   of its stream; vf->links when not. */
static int _link_of_page(OggVorbis_File *vf,ogg_page *og){
  ogg_int64_t at=vf->offset-og->header_len-og->body_len;
  int lo=0,hi=vf->links-1;
  while(lo<hi){
    int mid=lo+(hi-lo+1)/2;
    if(vf->offsets[mid]<=at)lo=mid;
    else hi=mid-1;
  }
  return vf->serialnos[lo]==ogg_page_serialno(og)?lo:vf->links;
}

/* The stream's decoder is kept for the next link, which may take it over. */
static void _decode_clear(OggVorbis_File *vf){
  if(!vf->seekable){
    vorbis_dsp_clear(&vf->vd);
    vorbis_block_clear(&vf->vb);
  }
  vf->ready_state=OPENED;
}

/* The decoder whose set-up was kept from the link decoded before freed. */
static void _drop_decoder(OggVorbis_File *vf){
  vorbis_info *held=vf->vd.vi;
  vorbis_block_clear(&vf->vb);
  vorbis_dsp_clear(&vf->vd);
  if(held){
    _free_setup(held);
    if(vf->vi+vf->loaded_link-1==held)vf->loaded_link=0;
  }
}

static int _make_decode_ready(OggVorbis_File *vf){
  long link;
  if(vf->ready_state>STREAMSET)return 0;
  if(vf->ready_state<STREAMSET)return OV_EFAULT;
  if(!vf->seekable){
    if(vorbis_synthesis_init(&vf->vd,vf->vi))
      return OV_EBADLINK;
    vorbis_block_init(&vf->vd,&vf->vb);
  }else{
    link=vf->current_link;
    if(vf->vd.backend_state){
      long held=vf->vd.vi-vf->vi;
      if(held!=link && (vf->link_costs[held].key!=vf->link_costs[link].key ||
                        vf->vi[held].channels!=vf->vi[link].channels ||
                        vf->vi[held].rate!=vf->vi[link].rate))
        _drop_decoder(vf);
      else{
        if(held!=link){
          _free_setup(vf->vi+link);
          vf->vi[link].codec_setup=vf->vi[held].codec_setup;
          vf->vi[held].codec_setup=NULL;
          vf->vd.vi=vf->vi+link;
        }
        vorbis_synthesis_restart(&vf->vd);
      }
    }
    if(!vf->vd.backend_state){
      if(_load_setup(vf,link))return OV_EBADLINK;
      if(vorbis_synthesis_init(&vf->vd,vf->vi+link)){
        _free_setup(vf->vi+link);
        return OV_EBADLINK;
      }
      vorbis_block_init(&vf->vd,&vf->vb);
    }
  }
  vf->ready_state=INITSET;
  vf->bittrack=0.f;
  vf->samptrack=0.f;
  return 0;
}

